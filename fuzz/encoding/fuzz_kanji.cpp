// Japanese encodings. Bytes that decode completely encode back to the same
// text; text an encoding can hold decodes back from its bytes, also after
// the byte converter took it through EUC-JP or ISO-2022-JP and back.
// Detection never answers a code whose own test rejects the bytes when
// another code accepts and decodes them, and never UTF-16 without a
// byte-order mark, a NUL byte or units of kana.
#include "fuzzcheck.h"

#include "core/common/kverror.h"
#include "core/encoding/modkanjicodeconvert.h"

namespace {

QByteArray convert(const QByteArray &b, int from, int to, bool *ok)
{
    try {
        *ok = true;
        return kv::ConvertKanjiCode(b, from, to);
    } catch (const kv::RuntimeError &) {
        *ok = false;
        return QByteArray();
    }
}

bool validIn(int code, const QByteArray &b)
{
    switch (code) {
    case kv::kcShiftJis: return kv::IsShiftJis(b);
    case kv::kcEuc: return kv::IsEucJp(b);
    case kv::kcUtf8:
    case kv::kcUtf8Bom: return kv::IsUtf8(b);
    case kv::kcJis: return kv::IsJis(b);
    default: return true;
    }
}

// Characters of the JIS mapping that code page 932 writes under the bytes
// of their full-width twins (the wave dash as 81 60), read back as the twin.
QString cp932Twins(QString s)
{
    static const char16_t jis[] = {0x301C, 0x2014, 0x2016, 0x2212, 0xA2, 0xA3, 0xAC};
    static const char16_t twin[] = {0xFF5E, 0x2015, 0x2225, 0xFF0D, 0xFFE0, 0xFFE1, 0xFFE2};
    for (int k = 0; k < 7; ++k)
        s.replace(QChar(jis[k]), QChar(twin[k]));
    return s;
}

// Whether at least half of the units of the bytes, read as UTF-16LE, have
// the high byte 30 (kana, Japanese punctuation).
bool kanaUnits(const QByteArray &b)
{
    qsizetype kana = 0;
    for (qsizetype i = 1; i < b.size(); i += 2)
        kana += b[i] == 0x30 ? 1 : 0;
    return b.size() % 2 == 0 && kana * 2 >= b.size() / 2;
}

} // namespace

FUZZ_TARGET(data, size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    auto show = [&] { std::fprintf(stderr, "bytes: %s\n", bytes.toHex(' ').constData()); };

    const int detected = kv::DetectKanjiCode(bytes);
    if (detected == kv::kcUtf16Le || detected == kv::kcUtf16LeBom || detected == kv::kcUtf16BeBom) {
        const bool bom = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
        // UTF-16LE kana has no NUL byte: its pattern is the high byte 30.
        FUZZ_CHECK(bom || bytes.contains('\0') || kanaUnits(bytes),
                   (show(), std::fprintf(stderr, "detected %d\n", detected)));
    }
    if (!validIn(detected, bytes)) {
        // Shift_JIS and EUC-JP with a pair the code does not assign do not decode either.
        const bool otherValid = (kv::IsShiftJis(bytes) && kv::DecodeText(bytes, 0).complete())
                                || (kv::IsEucJp(bytes) && kv::DecodeText(bytes, 1).complete())
                                || kv::IsUtf8(bytes) || kv::IsJis(bytes);
        FUZZ_CHECK(!otherValid, (show(), std::fprintf(stderr, "detected %d\n", detected)));
    }
    (void)kv::GuessCodeType(bytes, 0);

    for (int ct = 0; ct <= 4; ++ct) {
        const kv::DecodedText d = kv::DecodeText(bytes, ct);
        // UTF-8 with a byte-order mark is saved without one, so a text that
        // starts with U+FEFF itself reads back shorter there.
        if (!d.complete() || (ct == 4 && d.text.startsWith(QChar(0xFEFF))))
            continue;
        const kv::EncodedText e = kv::EncodeText(d.text, ct);
        if (!e.ok())
            continue;
        const QString back = kv::DecodeText(e.bytes, ct).text;
        FUZZ_CHECK(back == d.text, (show(), std::fprintf(stderr, "code type %d\n", ct),
                                    fuzz::printText("decoded", d.text), fuzz::printText("read back", back)));
    }

    const QString text = fuzz::text(data, size);
    const kv::EncodedText sjis = kv::EncodeText(text, 0);
    for (int ct = 0; ct <= 4; ++ct) {
        const kv::EncodedText e = ct == 0 ? sjis : kv::EncodeText(text, ct);
        if (!e.ok() || (ct == 4 && text.startsWith(QChar(0xFEFF))))
            continue;
        const kv::DecodedText d = kv::DecodeText(e.bytes, ct);
        // The Japanese codes write a few JIS-mapping characters as their twins.
        FUZZ_CHECK(d.complete() && d.text == (ct <= 2 ? cp932Twins(text) : text),
                   (fuzz::printText("text", text), std::fprintf(stderr, "code type %d\n", ct),
                    fuzz::printText("read back", d.text)));
    }
    // Through the byte converter: Shift_JIS to EUC-JP or ISO-2022-JP and
    // back, for text both can hold.
    if (sjis.ok()) {
        const std::pair<int, int> ways[] = {{kv::kcEuc, 1}, {kv::kcJis, 2}, {kv::kcUtf8, 3}};
        for (const auto &[code, ct] : ways) {
            if (!kv::EncodeText(text, ct).ok())
                continue;
            bool ok1 = false, ok2 = false;
            const QByteArray there = convert(sjis.bytes, kv::kcShiftJis, code, &ok1);
            const QByteArray back = convert(there, code, kv::kcShiftJis, &ok2);
            FUZZ_CHECK(ok1 && ok2, (fuzz::printText("text", text), std::fprintf(stderr, "via %d\n", code)));
            const kv::DecodedText d = kv::DecodeText(back, 0);
            FUZZ_CHECK(d.complete() && d.text == cp932Twins(text),
                       (fuzz::printText("text", text), std::fprintf(stderr, "via %d\n", code),
                        fuzz::printText("read back", d.text)));
        }
    }
    bool ok = false;
    (void)convert(bytes, kv::kcDetect, kv::kcUtf8, &ok);
    return 0;
}
