#pragma once
// Strict reading of the numbers the value editors' boxes hold.
#include <QString>

namespace kv {

// True for an optional sign, digits with at most one "." and at least one
// digit: "12", "-2", "1.5", ".5", "5." are numbers; "", ".", "1e3", " 1",
// "1,000" and "&H10" are not.
bool IsNumber(const QString &text);

// The nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);

} // namespace kv
