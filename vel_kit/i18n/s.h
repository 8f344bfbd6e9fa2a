#pragma once
// The studio's text table: every text the user reads is looked up by a dotted key
// ("errori.rete") in the language file of the current language, then in English, then in
// Italian; a key missing everywhere is shown as itself. Lookups never throw.
//
//   co_await vl::S::load(QStringLiteral("de"));
//   label->setText(vl::S::current().t(QStringLiteral("common.save")));
//   vl::S::current().t(QStringLiteral("errori.oggetto"), {{QStringLiteral("dove"), place}});
//
// An S is a cheap handle on an immutable table: one handed out stays valid and unchanged
// after later loads. UI thread only.

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vl {

class S {
public:
    // Placeholder values, filled in this order; "{name}" in the text becomes the value.
    using Params = std::vector<std::pair<QString, QString>>;
    // The lookup as a plain function value, for builders that format whole lists of texts.
    using Lookup = std::function<QString(const QString& key, const Params& params)>;

    // The empty table of "en": every lookup gives the key back.
    S();

    // The six interface languages, always in this order: it, en, es, de, fr, pt.
    static const QStringList& supportedLanguages();
    static bool isSupported(const QString& code);

    // The folder holding "i18n/<lang>.json" (the engine's asset folder). Set once at start-up;
    // tests point it at a folder of their own.
    static void setAssetsFolder(const QString& folder);
    static QString assetsFolder();

    // Reads the language (a code outside the six becomes "en") with its fallbacks on a worker,
    // then makes the result current and returns it. A missing or malformed file gives an empty
    // table (logged); it never fails. Overlapping loads: the last to complete is current.
    static QCoro::Task<S> load(QString code);
    // The table of the last completed load; before any, the empty "en" table.
    static S current();

    QString language() const;
    QString t(const QString& key, const Params& params = {}) const;
    Lookup lookup() const;

    // The shared immutable contents (opaque outside s.cpp).
    struct Data;

private:
    explicit S(std::shared_ptr<const Data> data);
    static std::shared_ptr<const Data> loadData(const QString& folder, const QString& language);

    std::shared_ptr<const Data> m_d;
};

// The current table's text for a key, for code that names its keys as literals.
inline QString t(const char* key)
{
    return S::current().t(QString::fromLatin1(key));
}

} // namespace vl
