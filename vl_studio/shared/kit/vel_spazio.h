#pragma once
// The kit's steps for margins, gaps and the fixed sizes that recur: layouts and widgets name a
// step instead of writing a bare number, so one step reads the same on every page.
//
//   colonna->setContentsMargins(VelSpazio::l, VelSpazio::ml, VelSpazio::m, VelSpazio::xs);
//   colonna->setSpacing(VelSpazio::s);
//   divisore->setFixedWidth(VelMisura::linea);

namespace vl {

// Margins and gaps between parts, in logical pixels.
struct VelSpazio {
    static constexpr int xxs = 2;
    static constexpr int xs = 4;
    static constexpr int s = 6;
    static constexpr int m = 8;
    static constexpr int ml = 12;
    static constexpr int l = 16;
    static constexpr int xl = 20;
    static constexpr int xxl = 24;
};

// Fixed sizes of parts that recur, in logical pixels.
struct VelMisura {
    // Hairline borders and dividers.
    static constexpr int linea = 1;
    // The strip between two panes that drags to resize them.
    static constexpr int divisorePannelli = 8;
    // A round badge with a spinner in it (pull-to-refresh).
    static constexpr int distintivoTondo = 36;
};

} // namespace vl
