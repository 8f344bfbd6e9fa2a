#pragma once
// Finding the provider container from a widget: the application root carries the one
// application-wide container, and every widget below it reaches that container through its
// parents, so screens need no container passed down by hand.
//
//   velplat::setProviderScope(rootWidget, container);
//   auto& container = velplat::providerScopeOf(this);   // inside any descendant

class QObject;

namespace velplat {

class ProviderContainer;

// Makes `container` the scope of `owner` and its descendants. The container must outlive the
// owner's use of it; pass null to remove the scope.
void setProviderScope(QObject* owner, ProviderContainer* container);

// The container of the nearest ancestor (or `object` itself) carrying a scope, or null.
ProviderContainer* findProviderScope(const QObject* object);

// As findProviderScope; a widget outside every scope is a programming error and stops the
// program with a clear message.
ProviderContainer& providerScopeOf(const QObject* object);

} // namespace velplat
