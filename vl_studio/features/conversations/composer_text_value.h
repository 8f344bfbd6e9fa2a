#pragma once
// The composer's text with its selection, as a value: what the field holds between two edits.
// Positions count UTF-16 code units, the text field's own units, so an emoji beyond U+FFFF
// spans two. A negative start or end means the field has no selection yet (it never had the
// caret), and an insertion then goes at the end.

#include <QString>

namespace vl::conversations {

struct ComposerTextValue {
    QString text;
    int selectionStart = -1;
    int selectionEnd = -1;

    bool operator==(const ComposerTextValue&) const = default;
};

// Replaces the selection of `value` with `text` and leaves a caret right after it.
ComposerTextValue insertEmojiIntoController(const ComposerTextValue& value, const QString& text);

} // namespace vl::conversations
