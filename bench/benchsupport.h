#pragma once
// Shared pieces of the benchmark programs: the platform without a display,
// timing statistics, the heap as the allocator sees it, a varied Japanese
// page, and the verdict every benchmark ends with.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iconv.h>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace bench {

// Per-user, config and cache folders inside `home`, so a run never reads or
// writes the real ones.
inline void usePrivateHome(const QString &home)
{
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = home + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(dir);
        qputenv(name, dir.toUtf8());
    }
}

// Without a display the programs run on the offscreen platform, chosen
// before the application object exists; a platform given by the caller
// stays.
inline void useOffscreen()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The web engine's sandbox cannot start as root (a container, CI); for
// anyone else it stays on.
inline void allowWebEngineAsRoot()
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

struct Stats
{
    double median = 0;
    double p95 = 0;
    double worst = 0;
};

inline Stats stats(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    s.worst = v.back();
    return s;
}

inline double median(std::vector<double> v)
{
    return stats(std::move(v)).median;
}

// Milliseconds one call of f takes.
inline double timedMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Peak resident memory of this process so far, in MB (VmHWM).
inline double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Bytes the allocator has handed out and not had back (small blocks and
// mapped ones): the difference of two readings is the heap's growth.
inline qint64 heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

// The checks of one benchmark: each limit printed with ours, the
// reference and the ratio; the exit status says whether all held.
class Verdict
{
public:
    // A limit on the ratio ours / reference (lower is better).
    bool ratio(const char *what, double ours, double reference, double limit, const char *unit = "ms")
    {
        const double r = reference > 0 ? ours / reference : 1e9;
        const bool ok = r <= limit;
        std::printf("%-52s ours %10.2f %s, reference %10.2f %s, ratio %5.2f (limit %.2f) %s\n", what,
                    ours, unit, reference, unit, r, limit, ok ? "ok" : "OVER");
        m_ok = m_ok && ok;
        return ok;
    }
    // ours <= factor x reference + extra: a ratio with an allowance for
    // what is too small to time as a ratio.
    bool scaled(const char *what, double ours, double reference, double factor, double extra,
                const char *unit = "ms")
    {
        const bool ok = ours <= factor * reference + extra;
        std::printf("%-52s ours %10.3f %s, reference %10.3f %s, ratio %5.2f (limit %.1fx + %.1f) %s\n", what, ours,
                    unit, reference, unit, reference > 0 ? ours / reference : 0.0, factor, extra, ok ? "ok" : "OVER");
        m_ok = m_ok && ok;
        return ok;
    }
    // A limit on a value of ours alone.
    bool most(const char *what, double ours, double limit, const char *unit = "ms")
    {
        const bool ok = ours <= limit;
        std::printf("%-52s ours %10.2f %s (limit %.2f) %s\n", what, ours, unit, limit, ok ? "ok" : "OVER");
        m_ok = m_ok && ok;
        return ok;
    }
    bool check(const char *what, bool ok)
    {
        std::printf("%-52s %s\n", what, ok ? "yes" : "NO");
        m_ok = m_ok && ok;
        return ok;
    }
    int exitCode() const
    {
        std::printf("%s\n", m_ok ? "all limits hold" : "A LIMIT DOES NOT HOLD");
        return m_ok ? 0 : 1;
    }

private:
    bool m_ok = true;
};

// Exit status of a benchmark whose checks failed.
inline int fail(const char *what)
{
    std::fprintf(stderr, "CHECK FAILED: %s\n", what);
    return 1;
}

// glibc's iconv, the outside peer of the program's converters.
class Iconv
{
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    // A null array when iconv cannot convert all of it.
    QByteArray run(const QByteArray &in)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray out(in.size() * 4 + 16, Qt::Uninitialized);
        char *src = const_cast<char *>(in.constData());
        char *dst = out.data();
        size_t left = size_t(in.size()), room = size_t(out.size());
        if (iconv(m_cd, &src, &left, &dst, &room) == size_t(-1) || left != 0)
            return QByteArray();
        if (iconv(m_cd, nullptr, nullptr, &dst, &room) == size_t(-1))
            return QByteArray();
        out.truncate(out.size() - qsizetype(room));
        return out;
    }

private:
    iconv_t m_cd;
};

// A small, fixed pseudo-random sequence, so every run reads the same page.
class Random
{
public:
    explicit Random(quint32 seed) : m_s(seed * 2654435761u + 1) {}
    quint32 next()
    {
        m_s ^= m_s << 13;
        m_s ^= m_s >> 17;
        m_s ^= m_s << 5;
        return m_s;
    }
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint32 m_s;
};

// Words and marks of Japanese pages as people write them: kanji words,
// kana, half-width katakana, full-width and NEC symbols, ASCII.
inline QStringList japaneseWords()
{
    static const char *const words[] = {
        "文書", "構造", "見出し", "段落", "一覧", "表組み", "要素", "検索", "読み上げ", "手書き",
        "ホームページ", "スタイルシート", "基本", "指定", "文字", "大きさ", "色", "背景", "余白",
        "枠線", "幅", "高さ", "配置", "画像", "写真", "旅行", "東京", "大阪", "京都", "北海道",
        "沖縄", "天気", "季節", "春", "夏", "秋", "冬", "桜", "紅葉", "料理", "味噌汁", "寿司",
        "天ぷら", "会社", "案内", "お問い合わせ", "連絡先", "電話番号", "住所", "営業時間", "定休日",
        "新着情報", "更新履歴", "掲示板", "日記", "趣味", "音楽", "映画", "読書", "図書館", "学校",
        "先生", "学生", "授業", "試験", "結果", "発表", "会議", "資料", "作成", "編集", "保存",
        "印刷", "設定", "変更", "確認", "削除", "追加", "登録", "利用規約", "個人情報", "著作権",
        "無断転載禁止", "ありがとうございました", "よろしくお願いします", "こんにちは", "ようこそ",
        "について", "しました", "です", "ます", "でした", "ください", "ません", "私たちは", "これは",
        "それから", "しかし", "また", "さらに", "例えば", "は", "が", "を", "に", "で", "と", "の",
        "へ", "も", "から", "まで", "より", "、", "。", "！", "？", "「", "」", "『", "』", "（",
        "）", "【", "】", "・", "ー", "～", "※", "★", "☆", "◆", "■", "□", "●", "○", "→",
        "←", "〒", "￥", "㈱", "№", "①", "②", "③", "④", "⑩", "Ⅰ", "Ⅱ", "ｶﾀｶﾅ", "ﾎｰﾑﾍﾟｰｼﾞ",
        "ｾｰﾙ", "ｷｬﾝﾍﾟｰﾝ", "ｲﾍﾞﾝﾄ", "ＡＢＣ", "１２３", "ＭＳ Ｐゴシック", "　", "HTML", "CSS",
        "Web", "2024", "10:00", "03-1234-5678", "info@example.jp", " ", "  ", "sample", "page",
        "(株)", "100%", "#333333", "C:\\Program Files", "~/public_html",
    };
    QStringList out;
    for (const char *w : words)
        out << QString::fromUtf8(w);
    return out;
}

// About `chars` characters of a page: markup lines holding sentences made
// of the words at random (CRLF line ends).
inline QString japanesePage(qsizetype chars, const QStringList &words, quint32 seed = 1)
{
    static const char *const open[] = {"<p>", "<li>", "<h2>", "<td>", "<div class=\"note\">",
                                       "<p class=\"lead\">", "<dd>", "<span>"};
    static const char *const close[] = {"</p>", "</li>", "</h2>", "</td>", "</div>", "</p>", "</dd>",
                                        "</span>"};
    Random r(seed);
    QString t;
    t.reserve(chars + 256);
    t += QStringLiteral("<html>\r\n<head>\r\n<title>ページ</title>\r\n</head>\r\n<body>\r\n");
    while (t.size() < chars) {
        const int k = r.below(8);
        t += QLatin1String(open[k]);
        const int n = 3 + r.below(20);
        for (int i = 0; i < n; ++i)
            t += words[r.below(int(words.size()))];
        if (r.below(4) == 0)
            t += QStringLiteral("<a href=\"page%1.html\">%2</a>").arg(r.below(1000)).arg(words[r.below(int(words.size()))]);
        t += QLatin1String(close[k]);
        t += QLatin1String("\r\n");
    }
    t += QStringLiteral("</body>\r\n</html>\r\n");
    return t;
}

} // namespace bench
