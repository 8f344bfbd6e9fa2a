#pragma once
// The before-work checklist: the applying artist's own signature and complete invoice data,
// each with its status and a tap that opens the place where it is done. On the overview it
// hides itself while neither item is known to be missing; in the onboarding summary it always
// shows.
//
//   layout->addWidget(new vl::PrimaDiLavorare(container, /*nascondiSeCompleto=*/true));

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velplat {
class ProviderContainer;
}

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::consent {

class PrimaDiLavorareVoce;

class PrimaDiLavorare : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRaggio = 10;
    static constexpr int kSpazioSotto = 12;

    using ApriPad = std::function<QCoro::Task<std::optional<QString>>(QWidget* contesto)>;
    using ApriModelloFatture = std::function<QCoro::Task<>(QWidget* contesto, velplat::ProviderContainer& container)>;

    PrimaDiLavorare(velplat::ProviderContainer& container, bool nascondiSeCompleto, QWidget* parent = nullptr);

    // The dialogs the two items open (the signature pad and the invoice template dialog by
    // default); tests put their own in their place.
    void setApriPad(ApriPad apri) { m_apriPad = std::move(apri); }
    void setApriModelloFatture(ApriModelloFatture apri) { m_apriModelloFatture = std::move(apri); }

    QCoro::Task<> firma();
    QCoro::Task<> fatture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void aggiorna();

    velplat::ProviderContainer& m_container;
    bool m_nascondiSeCompleto;
    ApriPad m_apriPad;
    ApriModelloFatture m_apriModelloFatture;
    std::optional<bool> m_firma;
    std::optional<bool> m_fatture;
    bool m_inFirma = false;
    bool m_inFatture = false;
    PrimaDiLavorareVoce* m_voceFirma;
    PrimaDiLavorareVoce* m_voceFatture;
    VelThemeLink* m_theme;
};

} // namespace vl::consent
