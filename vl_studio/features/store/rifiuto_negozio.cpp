#include "vl_studio/features/store/rifiuto_negozio.h"

namespace vl::store {

namespace {

QString testoDelRifiuto(const QString& codice, const QStringList& campi)
{
    return QStringLiteral("RifiutoNegozio(%1, [%2])").arg(codice, campi.join(QStringLiteral(", ")));
}

} // namespace

RifiutoNegozio::RifiutoNegozio(QString codice, QStringList campi)
    : std::runtime_error(testoDelRifiuto(codice, campi).toStdString())
    , m_codice(std::move(codice))
    , m_campi(std::move(campi))
{
}

QString RifiutoNegozio::testo() const
{
    return testoDelRifiuto(m_codice, m_campi);
}

QString codiceRifiutoNegozio(const std::exception_ptr& failure)
{
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const RifiutoNegozio& rifiuto) {
            return rifiuto.codice();
        } catch (...) {
        }
    }
    return QStringLiteral("rete");
}

} // namespace vl::store
