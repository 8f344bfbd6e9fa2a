#pragma once
// The open-source licence texts the licences panel shows, gathered from the licence registry's
// stream of entries: one list of texts per package.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <qcoro/qcoroasyncgenerator.h>
#include <qcoro/qcorotask.h>

namespace vl::legal {

// One registry entry: the packages it covers and its paragraphs, in order.
struct VoceLicenza {
    QStringList pacchetti;
    QStringList paragrafi;
};

// Package name and its licence texts in registry order; packages by lower-case name.
using MappaLicenze = QList<QPair<QString, QStringList>>;

// Reads the whole stream: each entry's paragraphs joined by a blank line, appended to every
// package it names. The stream is released when it ends or fails; its failure reaches the caller.
QCoro::Task<MappaLicenze> leggiLicenze(QCoro::AsyncGenerator<VoceLicenza> flusso);

} // namespace vl::legal
