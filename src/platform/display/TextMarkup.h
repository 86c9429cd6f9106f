#pragma once
#include <string>
#include <string_view>

#include "platform/display/StyledText.h"

namespace platform {

// The small markup text fields read: <b> <i> <u> <font color="#rrggbb" size="n" face="name">
// (size may be relative: "+2", "-2"), <br>, <p align="left|center|right">, and the entities
// &amp; &lt; &gt; &quot; &apos; &nbsp; &#n; &#xh;. Tag and attribute names ignore case.
// Unknown tags are dropped and their content kept; anything that does not read as a tag or an
// entity is shown as written. A single-line field drops breaks (raw newlines become spaces).
class TextMarkup {
public:
    static StyledText parse(std::string_view markup, const TextFormat& base, bool multiline);
    // Plain text written as markup that reads back as the same text.
    static std::string escape(std::string_view text);
};

}  // namespace platform
