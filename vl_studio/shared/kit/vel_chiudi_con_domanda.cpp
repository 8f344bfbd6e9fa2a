#include "vl_studio/shared/kit/vel_chiudi_con_domanda.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/ui/modal_layer.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vl {

namespace {

VelChiudiConDomanda::Domanda& domandaInstallata()
{
    static VelChiudiConDomanda::Domanda domanda;
    return domanda;
}

// The editable text widget a focused widget belongs to: itself or its nearest ancestor.
QWidget* editorDi(QWidget* focused)
{
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->lineEdit())
        focused = combo->lineEdit();
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->isReadOnly() ? nullptr : line;
        if (auto* text = qobject_cast<QTextEdit*>(w))
            return text->isReadOnly() ? nullptr : text;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            return plain->isReadOnly() ? nullptr : plain;
    }
    return nullptr;
}

QString testoDi(const QWidget* editor)
{
    if (auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (auto* text = qobject_cast<const QTextEdit*>(editor))
        return text->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(editor))
        return plain->toPlainText();
    return {};
}

VelChiudiConDomanda* guardiaDi(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* guard = qobject_cast<VelChiudiConDomanda*>(const_cast<QWidget*>(w)))
            return guard;
    }
    return nullptr;
}

} // namespace

VelChiudiConDomanda::VelChiudiConDomanda(QWidget* child, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    m_seguiFuoco = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { fuoco(now); });
}

VelChiudiConDomanda::~VelChiudiConDomanda()
{
    // QWidget's destructor deletes the children next, which moves the focus: the connection
    // would only end in QObject's destructor, and the handler would run on a half-destroyed guard.
    disconnect(m_seguiFuoco);
    if (m_layer)
        m_layer->setCloseGuard({});
}

void VelChiudiConDomanda::setDomanda(Domanda domanda)
{
    domandaInstallata() = std::move(domanda);
}

void VelChiudiConDomanda::proteggi(velplat::ModalLayer* layer)
{
    m_layer = layer;
    if (layer)
        layer->setCloseGuard([self = QPointer<VelChiudiConDomanda>(this)]() { return !self || self->provaAChiudere(); });
}

void VelChiudiConDomanda::fuoco(QWidget* now)
{
    if (!now || !isAncestorOf(now))
        return;
    QWidget* editor = editorDi(now);
    // A field of an inner guarded panel belongs to that panel.
    if (!editor || guardiaDi(editor) != this)
        return;
    for (const Campo& campo : m_baseline) {
        if (campo.editor == editor)
            return;
    }
    m_baseline.push_back({editor, testoDi(editor), false});
    // Panels focus their first field on opening: text that code puts there before the user
    // edits it is still the starting text, not a change to protect.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const std::size_t index = m_baseline.size() - 1;
        connect(line, &QLineEdit::textEdited, this, [this, index]() { m_baseline[index].toccato = true; });
        connect(line, &QLineEdit::textChanged, this, [this, index](const QString& text) {
            if (!m_baseline[index].toccato)
                m_baseline[index].baseline = text;
        });
    }
}

bool VelChiudiConDomanda::sporco() const
{
    for (const Campo& campo : m_baseline) {
        if (!campo.editor) {
            qDebug().noquote() << "[popup] campo già chiuso: campo distrutto";
            continue;
        }
        if (testoDi(campo.editor) != campo.baseline)
            return true;
    }
    return false;
}

void VelChiudiConDomanda::segnaSalvato(const QWidget* context)
{
    VelChiudiConDomanda* guard = guardiaDi(context);
    if (!guard)
        return;
    for (Campo& campo : guard->m_baseline) {
        if (campo.editor)
            campo.baseline = testoDi(campo.editor);
    }
}

bool VelChiudiConDomanda::provaAChiudere()
{
    if (m_domandaAperta)
        return false;
    if (!sporco())
        return true;
    velplat::start(chiedi());
    return false;
}

QCoro::Task<> VelChiudiConDomanda::chiedi()
{
    const Domanda domanda = domandaInstallata();
    if (!domanda) {
        qWarning() << "[popup] no close question installed: the panel stays open";
        co_return;
    }
    m_domandaAperta = true;
    QPointer<VelChiudiConDomanda> self(this);
    bool esci = false;
    try {
        esci = co_await domanda(this);
    } catch (...) {
        qWarning().noquote() << "[popup] domanda di chiusura:" << velplat::exceptionText(std::current_exception());
    }
    if (!self)
        co_return;
    m_domandaAperta = false;
    if (esci && m_layer)
        m_layer->requestClose();
}

} // namespace vl

#include "moc_vel_chiudi_con_domanda.cpp"
