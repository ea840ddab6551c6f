#pragma once
// Run-time error with a number and a description, as trapped by the
// procedures that report through ShowErrorInfo.
#include <QString>
#include <exception>

namespace kv {

// The description an author reads for a run-time error: the Japanese text
// of the numbers the program raises when the description is empty or the
// English default text of its number; any other description as given.
QString JapaneseErrorDescription(int number, const QString &description);

class RuntimeError : public std::exception
{
public:
    RuntimeError(int number, const QString &description)
        : m_number(number), m_description(JapaneseErrorDescription(number, description)),
          m_what(m_description.toUtf8()) {}
    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

} // namespace kv
