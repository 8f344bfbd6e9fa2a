#pragma once
// At most one backup run in the process, whoever starts it (back up now, the daily backup): a
// starter takes the permit for the whole run and a second starter is refused at once instead
// of running beside it. UI thread only.
//
//   const CorsaBackup::Permesso permesso = CorsaBackup::prendi(); // throws BackupGiaInCorso
//   co_await run();                                                // released with `permesso`

#include <stdexcept>

namespace vl {

class BackupGiaInCorso : public std::runtime_error {
public:
    BackupGiaInCorso();
};

class CorsaBackup {
public:
    class Permesso {
    public:
        Permesso(Permesso&& altro) noexcept;
        Permesso& operator=(Permesso&&) = delete;
        Permesso(const Permesso&) = delete;
        Permesso& operator=(const Permesso&) = delete;
        ~Permesso();

    private:
        friend class CorsaBackup;
        Permesso() = default;
        bool m_tenuto = true;
    };

    // Throws BackupGiaInCorso while another permit is held.
    static Permesso prendi();
    static bool inCorso();
};

} // namespace vl
