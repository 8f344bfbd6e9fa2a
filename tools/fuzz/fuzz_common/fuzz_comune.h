#pragma once
// Shared by the libFuzzer targets of the studio's parsers (header only; this folder has no
// CMakeLists.txt, so it is not a target of its own).
//
//  - the Qt application the coroutines and the AES workers need;
//  - tolleraSolo<E...>(task): awaits a task and swallows only the failure types the parser
//    documents; any other exception escapes and the fuzzer reports it as a crash;
//  - seed writing: every target run as `<target> --scrivi-semi=DIR` writes its seed corpus,
//    made with the same fixed test keys the harness opens with, and exits.

#include "tests/support/task_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

namespace velfuzz {

inline void avviaQt(const char* nome)
{
    static int argc = 1;
    static QByteArray nomeProgramma(nome);
    static char* argv[] = {nomeProgramma.data(), nullptr};
    static QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// The folder of "--scrivi-semi=DIR" among the arguments, if any.
inline std::optional<QString> cartellaSemi(int* argc, char*** argv)
{
    static constexpr char kOpzione[] = "--scrivi-semi=";
    if (!argc || !argv)
        return std::nullopt;
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], kOpzione, sizeof(kOpzione) - 1) == 0)
            return QString::fromLocal8Bit((*argv)[i] + sizeof(kOpzione) - 1);
    }
    return std::nullopt;
}

inline void scriviSeme(const QString& cartella, const QString& nome, const QByteArray& byte)
{
    QDir().mkpath(cartella);
    QFile file(QDir(cartella).filePath(nome));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(byte) != byte.size())
        qFatal("cannot write seed %s", qPrintable(nome));
}

template<class E, class... Altre>
void tollera(std::exception_ptr errore)
{
    try {
        std::rethrow_exception(errore);
    } catch (const E&) {
    } catch (...) {
        if constexpr (sizeof...(Altre) > 0)
            tollera<Altre...>(std::current_exception());
        else
            throw;
    }
}

// Awaits `task`; true when it completed, false for a tolerated failure.
template<class... E, class T>
bool tolleraSolo(QCoro::Task<T> task)
{
    veltest::TaskOutcome<T> esito = QCoro::waitFor(veltest::outcomeOf(std::move(task)));
    if (!esito.error)
        return true;
    tollera<E...>(esito.error);
    return false;
}

// The same for a plain call.
template<class... E, class F>
bool tolleraSoloChiamata(F&& chiamata)
{
    try {
        chiamata();
        return true;
    } catch (...) {
        tollera<E...>(std::current_exception());
        return false;
    }
}

// The value of a finished task that cannot fail here.
template<class T>
T completa(QCoro::Task<T> task)
{
    return veltest::waitOrThrow(std::move(task));
}

} // namespace velfuzz
