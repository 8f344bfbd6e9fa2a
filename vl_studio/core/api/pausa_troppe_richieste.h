#pragma once
// The client-wide hold after a 429 answer: until when no request may leave. The length comes
// from the "retry-after" seconds when the back end gives them, else from an exponential
// back-off over consecutive 429 answers (5 s doubling, at most 60 s). A success ends the series.

#include <QString>

#include <chrono>
#include <optional>

namespace vl {

class PausaTroppeRichieste {
public:
    // Records one 429 seen at `now` (a reading of the client's clock); returns the pause.
    std::chrono::milliseconds segna(const std::optional<QString>& retryAfter, std::chrono::milliseconds now);
    // Records a successful response.
    void riuscita();
    // The time left at `now`, never negative.
    std::chrono::milliseconds restante(std::chrono::milliseconds now) const;

    int consecutive() const { return m_count; }

private:
    std::optional<std::chrono::milliseconds> m_end;
    int m_count = 0;
};

} // namespace vl
