#include "platform/async/exception_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace velplat {

QString exceptionText(const std::exception_ptr& error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

QString exceptionTypeName(const std::exception_ptr& error)
{
    if (!error)
        return {};
    const std::type_info* tipo = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        tipo = &typeid(e);
    } catch (...) {
        return QStringLiteral("unknown");
    }
    int status = 0;
    char* leggibile = abi::__cxa_demangle(tipo->name(), nullptr, nullptr, &status);
    QString nome = QString::fromLatin1(status == 0 && leggibile ? leggibile : tipo->name());
    std::free(leggibile);
    const qsizetype ultimo = nome.lastIndexOf(QStringLiteral("::"));
    return ultimo >= 0 ? nome.mid(ultimo + 2) : nome;
}

} // namespace velplat
