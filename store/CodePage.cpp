#include "CodePage.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace {

#ifdef Q_OS_WIN
constexpr UINT AnsiCodePage = 1251;
#else
constexpr const char* AnsiCodePage = "windows-1251";
#endif

} // namespace

const std::array<char16_t, 256>& Windows1251Units()
{
    static const std::array<char16_t, 256> units = [] {
        char bytes[256];
        for (int byte = 0; byte < 256; ++byte)
            bytes[byte] = static_cast<char>(byte);
        std::array<char16_t, 256> decoded{};
#ifdef Q_OS_WIN
        wchar_t wide[256] = {};
        if (MultiByteToWideChar(AnsiCodePage, 0, bytes, 256, wide, 256) == 256) {
            for (int byte = 0; byte < 256; ++byte)
                decoded[static_cast<size_t>(byte)] = static_cast<char16_t>(wide[byte]);
            return decoded;
        }
#else
        QStringDecoder decoder(AnsiCodePage, QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(QByteArrayView(bytes, 256));
        if (text.size() == 256) {
            for (int byte = 0; byte < 256; ++byte)
                decoded[static_cast<size_t>(byte)] = text.at(byte).unicode();
            return decoded;
        }
#endif
        // Without the converter only ASCII is known; the other bytes stand for the replacement
        // character, which the code page lacks, so that nothing else reads as one of them.
        for (int byte = 0; byte < 256; ++byte)
            decoded[static_cast<size_t>(byte)] = byte < 0x80 ? char16_t(byte) : char16_t(0xFFFD);
        return decoded;
    }();
    return units;
}

QByteArray EncodeWindows1251(QStringView text, bool& lacking)
{
    lacking = false;
    if (text.isEmpty())
        return {};
#ifdef Q_OS_WIN
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int units = static_cast<int>(text.size());
    // No best fit: a character the code page lacks is "?", never a look-alike ("é" as "e"), as on Linux.
    const int size = WideCharToMultiByte(AnsiCodePage, WC_NO_BEST_FIT_CHARS, wide, units, nullptr, 0, "?", nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    BOOL usedDefault = FALSE;
    if (size <= 0
        || WideCharToMultiByte(AnsiCodePage, WC_NO_BEST_FIT_CHARS, wide, units, bytes.data(), size, "?", &usedDefault)
            != size) {
        lacking = true;
        return {};
    }
    lacking = usedDefault != FALSE;
    return bytes;
#else
    QStringEncoder encoder(AnsiCodePage);
    QByteArray bytes = encoder.encode(text);
    lacking = encoder.hasError() || !encoder.isValid();
    return bytes;
#endif
}
