/*
 * Converts Japanese text to the code last chosen with SetNkfOption, a setting that all callers
 * share and that the reset entry puts back to JIS.
 */
#include "platform/nkf32.h"

#include "core/common/kverror.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/common/resetregistry.h"

namespace kv::platform {

namespace {
int &outputCode()
{
    static int code = kcJis;
    return code;
}

const ResetEntry resetOptions([] { outputCode() = kcJis; });
} // namespace

void SetNkfOption(const QByteArray &options)
{
    // Each call starts from JIS again and the last known letter wins: "se" gives EUC, "x" gives
    // JIS.
    int code = kcJis;
    for (const char c : options) {
        switch (c) {
        case 's': case 'S': code = kcShiftJis; break;
        case 'e': case 'E': code = kcEuc; break;
        case 'j': case 'J': code = kcJis; break;
        case 'w': case 'W': code = kcUtf8; break;
        default: break;
        }
    }
    outputCode() = code;
}

int NkfConvert(QByteArray &out, const QByteArray &in)
{
    // Cleared before the input is read, so the two must not be the same array.
    out.clear();
    const int from = DetectKanjiCode(in);
    if (from == kcDetect)
        return 0;
    try {
        out = ConvertKanjiCode(in, from, outputCode());
    } catch (const RuntimeError &) {
        out.clear();
        return 0;
    }
    return 1;
}

} // namespace kv::platform
