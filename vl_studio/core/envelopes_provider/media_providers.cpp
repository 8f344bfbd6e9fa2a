#include "vl_studio/core/envelopes_provider/media_providers.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/media/http_media_transport.h"
#include "vl_studio/core/media/http_oggetti_media.h"

#include <QDebug>

namespace vl {

namespace {

// The same service name as the session token's store: one namespace of device secrets.
const QString kServizioScrignoDispositivo = QStringLiteral("Velarion Studio");

QCoro::Task<std::shared_ptr<DepositoLocale>> apriDepositoLocale(std::shared_ptr<IoMediaFileSystem> fileSystem,
                                                                std::shared_ptr<velplat::SecureStore> scrigno)
{
    std::shared_ptr<DepositoLocale> deposito(new DepositoLocale(std::move(fileSystem), *scrigno),
                                             [scrigno](DepositoLocale* d) { delete d; });
    try {
        co_await deposito->apri();
    } catch (const DepositoChiuso& chiuso) {
        // No store for this run: everything that would be kept on the device is simply not.
        qWarning().noquote() << "[deposito] deposito non aperto:" << chiuso.codice();
        co_return std::shared_ptr<DepositoLocale>();
    }
    co_return deposito;
}

} // namespace

const velplat::Provider<std::shared_ptr<velplat::SecureStore>> scrignoDispositivoProvider(
    QStringLiteral("scrigno_dispositivo"), [](velplat::Ref&) {
        return std::shared_ptr<velplat::SecureStore>(velplat::makeKeychainStore(kServizioScrignoDispositivo));
    });

const velplat::Provider<std::shared_ptr<IoMediaFileSystem>> mediaFileSystemProvider(
    QStringLiteral("media_file_system"),
    [](velplat::Ref&) { return std::shared_ptr<IoMediaFileSystem>(createMediaFileSystem()); });

const velplat::Provider<std::shared_ptr<MediaCache>> mediaCacheProvider(
    QStringLiteral("media_cache"), [](velplat::Ref& ref) {
        std::shared_ptr<velplat::SecureStore> scrigno = ref.read(scrignoDispositivoProvider);
        return std::shared_ptr<MediaCache>(
            new MediaCache(ref.read(mediaFileSystemProvider), SecureMediaKeyStore(*scrigno)),
            [scrigno](MediaCache* cache) { delete cache; });
    });

const velplat::Provider<std::shared_ptr<EncryptedMediaClient>> encryptedMediaClientProvider(
    QStringLiteral("encrypted_media_client"), [](velplat::Ref& ref) {
        // Nothing reaches the object store while the guided demo is on.
        HttpOggettiMedia::Guardia guardia = ref.read(authServiziProvider)->prova.attiva;
        auto oggetti = std::make_shared<HttpOggettiMedia>(std::move(guardia));
        auto trasporto = std::make_shared<HttpMediaTransport>(ref.read(apiClientProvider), std::move(oggetti));
        return std::make_shared<EncryptedMediaClient>(std::move(trasporto), ref.read(mediaCacheProvider),
                                                      ref.read(mediaFileSystemProvider));
    });

const velplat::FutureProvider<std::shared_ptr<DepositoLocale>> depositoLocaleProvider(
    QStringLiteral("deposito_locale"), [](velplat::Ref& ref) -> QCoro::Task<std::shared_ptr<DepositoLocale>> {
        std::shared_ptr<IoMediaFileSystem> fileSystem = ref.read(mediaFileSystemProvider);
        std::shared_ptr<velplat::SecureStore> scrigno = ref.read(scrignoDispositivoProvider);
        std::shared_ptr<DepositoLocale> deposito = co_await apriDepositoLocale(std::move(fileSystem), std::move(scrigno));
        co_return deposito;
    });

} // namespace vl
