#include "vl_studio/features/conversations/studio_chat/studio_chat_header.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::conversations {

namespace {

QString t_header(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

QPixmap avatarDi(const QString& nome, const QColor& fondo, const QColor& testo)
{
    const qreal ratio = 2;
    QPixmap pixmap(QSize(40, 40) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fondo);
    painter.drawEllipse(QRectF(0, 0, 40, 40));
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(testo);
    painter.drawText(QRectF(0, 0, 40, 40), Qt::AlignCenter, inizialiDi(nome));
    return pixmap;
}

} // namespace

QString inizialiDi(const QString& nome)
{
    const QStringList parole = nome.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString iniziali;
    for (const QString& parola : parole) {
        if (iniziali.size() == 2)
            break;
        if (parola.at(0).isLetterOrNumber())
            iniziali += parola.at(0).toUpper();
    }
    return iniziali.isEmpty() ? QStringLiteral("?") : iniziali;
}

StudioChatHeader::StudioChatHeader(StudioChatHeaderDati dati, QWidget* parent)
    : QWidget(parent)
    , m_dati(std::move(dati))
{
    setObjectName(QStringLiteral("studio_chat_testata"));
    auto* riga = new QHBoxLayout(this);
    const bool conIndietro = static_cast<bool>(m_dati.onBack);
    riga->setContentsMargins(conIndietro ? 4 : 20, 12, conIndietro ? 4 : 16, 12);
    riga->setSpacing(0);
    if (conIndietro) {
        m_back = new QToolButton(this);
        m_back->setObjectName(QStringLiteral("studio_chat_indietro"));
        m_back->setToolTip(t_header("common.back"));
        m_back->setAccessibleName(t_header("common.back"));
        m_back->setAutoRaise(true);
        connect(m_back, &QToolButton::clicked, this, [this] { m_dati.onBack(); });
        riga->addWidget(m_back);
    }
    m_avatar = new QLabel(this);
    m_avatar->setFixedSize(40, 40);
    riga->addWidget(m_avatar);
    riga->addSpacing(12);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(1);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("studio_chat_titolo"));
    m_subtitle = new QLabel(m_dati.subtitle, this);
    m_subtitle->setObjectName(QStringLiteral("studio_chat_sottotitolo"));
    testi->addWidget(m_title);
    testi->addWidget(m_subtitle);
    riga->addLayout(testi, 1);
    m_search = new QToolButton(this);
    m_search->setObjectName(QStringLiteral("studio_chat_cerca"));
    m_search->setToolTip(t_header("common.search"));
    m_search->setAccessibleName(t_header("common.search"));
    m_search->setAutoRaise(true);
    connect(m_search, &QToolButton::clicked, this, [this] {
        if (m_dati.onSearch)
            m_dati.onSearch();
    });
    riga->addWidget(m_search);
    m_more = new QToolButton(this);
    m_more->setObjectName(QStringLiteral("studio_chat_altro"));
    m_more->setToolTip(t_header("common.more_options"));
    m_more->setAccessibleName(t_header("common.more_options"));
    m_more->setAutoRaise(true);
    m_more->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_more);
    QAction* aggiorna = menu->addAction(t_header("common.refresh"));
    aggiorna->setObjectName(QStringLiteral("aggiorna"));
    aggiorna->setData(QStringLiteral("aggiorna"));
    connect(aggiorna, &QAction::triggered, this, [this] {
        if (m_dati.onRefresh)
            m_dati.onRefresh();
    });
    m_more->setMenu(menu);
    riga->addWidget(m_more);
    setTitle(m_dati.title);
    new VelThemeLink(this, [this] { refresh(); });
    refresh();
}

void StudioChatHeader::setSearchOpen(bool open)
{
    m_searchOpen = open;
    refresh();
}

void StudioChatHeader::setTitle(const QString& title)
{
    m_dati.title = title;
    m_title->setText(fontMetrics().elidedText(title, Qt::ElideRight, 480));
    m_title->setToolTip(title);
    refresh();
}

void StudioChatHeader::refresh()
{
    const QColor primario = QColor::fromRgba(velTextPrimary(this));
    const QColor secondario = QColor::fromRgba(velTextSecondary(this));
    m_title->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: %1;").arg(primario.name()));
    m_subtitle->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(secondario.name()));
    m_avatar->setPixmap(avatarDi(m_dati.title, QColor::fromRgba(velSurfaceVariant(this)), primario));
    m_search->setIcon(velIcon(m_searchOpen ? VelIcone::searchOff : VelIcone::search, secondario, 20));
    m_more->setIcon(velIcon(VelIcone::moreHoriz, secondario, 20));
    if (m_back)
        m_back->setIcon(velIcon(VelIcone::arrowBack, primario, 20));
    update();
}

void StudioChatHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(velSurface(this)));
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(velBorder(this)));
}

} // namespace vl::conversations
