#include "vl_studio/features/conversations/composer_text_value.h"

#include <algorithm>

namespace vl::conversations {

ComposerTextValue insertEmojiIntoController(const ComposerTextValue& value, const QString& text)
{
    const int length = static_cast<int>(value.text.size());
    const auto position = [length](int p) { return p < 0 ? length : std::min(p, length); };
    // A selection made backwards still names one range.
    const int start = std::min(position(value.selectionStart), position(value.selectionEnd));
    const int end = std::max(position(value.selectionStart), position(value.selectionEnd));
    ComposerTextValue next;
    next.text = value.text.left(start) + text + value.text.mid(end);
    next.selectionStart = next.selectionEnd = start + static_cast<int>(text.size());
    return next;
}

} // namespace vl::conversations
