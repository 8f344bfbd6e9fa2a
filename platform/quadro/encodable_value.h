#pragma once
// A value that crosses a platform channel: the value space of the standard message codec.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace quadro {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue>;

using EncodableVariant = std::variant<std::monostate,        // null
                                      bool,                  //
                                      int32_t,               //
                                      int64_t,               //
                                      double,                //
                                      QString,               // UTF-8 on the wire
                                      QByteArray,            // bytes (uint8 list)
                                      std::vector<int32_t>,  // typed arrays
                                      std::vector<int64_t>,  //
                                      std::vector<float>,    //
                                      std::vector<double>,   //
                                      EncodableList,         //
                                      EncodableMap>;

// Ordered (so it can be a map key) and comparable; null is the default.
class EncodableValue : public EncodableVariant {
public:
    using EncodableVariant::EncodableVariant;
    using EncodableVariant::operator=;

    EncodableValue() = default;
    // Text literals become strings, never bools.
    EncodableValue(const char* text) : EncodableVariant(QString::fromUtf8(text)) {}
    EncodableValue(const QString& text) : EncodableVariant(text) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(*this); }

    // An integer of either width as 64 bits; throws std::bad_variant_access otherwise.
    int64_t longValue() const
    {
        if (const auto* v = std::get_if<int32_t>(this))
            return *v;
        return std::get<int64_t>(*this);
    }

    template <typename T>
    const T* getIf() const { return std::get_if<T>(this); }
};

} // namespace quadro
