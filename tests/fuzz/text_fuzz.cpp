// Text markup and its layout, as every text field of the game reads and wraps it. The first three
// bytes pick the field (multi-line or not, wrapping, width, size); the rest is the markup.
#include <memory>

#include "display/Text.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Unicode.h"
#include "platform/display/TextField.h"
#include "platform/display/TextMarkup.h"
#include "support/HeadlessStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    if (size < 3) return 0;
    static testing_support::HeadlessStage h;
    const bool multiline = data[0] & 1;
    const bool wrap = data[0] & 2;
    const double width = data[1] * 4.0;
    const double fontSize = 1 + data[2] % 80;
    const std::string markup = fuzz_support::textOf(data + 3, size - 3);

    auto field = platform::make<platform::TextField>();
    field->setDefaultFormat(platform::TextFormat::of(Text::kTimesBd, fontSize, 0x000000));
    field->setMultiline(multiline);
    field->setWordWrap(wrap);
    field->setWidth(width);
    if (data[0] & 4) field->setAutoSize(platform::TextAutoSize::Left);
    field->setHtmlText(markup);
    const int lines = field->numLines();
    for (int line = 0; line < lines; ++line) (void)field->getLineText(line);
    const std::size_t shown = field->text().size();
    for (int index = -1; index <= int(shown) + 1; ++index) (void)field->getCharBoundaries(index);
    (void)field->getBounds(field.get());

    // The game's own lettering: capitals in the language's rules, a fixed width that wraps.
    (void)Text::capitalise(markup);
    auto text =
        platform::make<Text>(markup, (data[0] & 8) ? Text::kKomix : Text::kTimesBd, unsigned(fontSize),
                             unsigned(width), 0, "center", false, false, platform::FilterList{}, false);
    (void)text->numLines();
    text->destroy();

    // Plain text written as markup reads back as the same text.
    std::size_t at = 0;
    bool plain = markup.find('\r') == std::string::npos;
    while (plain && at < markup.size()) plain = platform::unicode::nextCodePoint(markup, at) != 0xFFFD;
    if (plain) {
        const auto read =
            platform::TextMarkup::parse(platform::TextMarkup::escape(markup), platform::TextFormat(), true);
        if (read.utf8() != markup) fuzz_support::fault("plain text does not read back as itself");
    }
    return 0;
}
