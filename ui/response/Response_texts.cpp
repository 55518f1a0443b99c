/*
 * Turns numbers into text for display and for fields, and typed text back into numbers. Display
 * text gets digit grouping and a typographic minus, which the parser does not take; Field_text
 * writes the plain form that Field_number reads back with the same separator.
 */
#include "Response_texts.h"

#include <charconv>
#include <cmath>

namespace velmora {

namespace {

const QString minus_sign = QStringLiteral("\u2212");
const QString thin_space = QStringLiteral("\u2009");

QString Grouped(QString digits) {
    if (digits.size() < 5) // 1000 to 9999 stay whole
        return digits;
    // Works from the right so that the positions still to come do not shift: "1234567" becomes
    // "1234 567", then "1 234 567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, thin_space);
    return digits;
}

} // namespace

QString Number_text(double value, int decimals, const QString& decimal_separator) {
    QString text = QString::number(std::abs(value), 'f', decimals);
    // Judged on the rounded text, not the value: -0.004 with 2 decimals gives "0.00", all zeros
    // and a point, and so loses its sign.
    const bool zero = text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = Grouped(point < 0 ? text : text.left(point));
    if (point >= 0)
        whole += decimal_separator + text.mid(point + 1);
    return value < 0 && !zero ? minus_sign + whole : whole;
}

std::optional<double> Field_number(const QString& text, const QString& decimal_separator) {
    QString plain = text.trimmed();
    if (decimal_separator != QStringLiteral(".") && plain.contains(QLatin1Char('.')))
        return std::nullopt;
    plain.replace(decimal_separator, QStringLiteral("."));
    const std::string digits = plain.toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed, so "5.6x" and "1.2.3" fail; from_chars also accepts "inf"
    // and "nan", which isfinite turns away.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> Window_field_number(const QString& text) {
    const QString comma = QStringLiteral(",");
    if (text.contains(QLatin1Char(',')) && text.contains(QLatin1Char('.')))
        return std::nullopt;
    return Field_number(QString(text).replace(comma, QStringLiteral(".")), QStringLiteral("."));
}

QString Field_text(double value, const QString& decimal_separator) {
    char buffer[64];
    // The shortest form may have an exponent: 100000 becomes "1e+05".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer).replace(QLatin1Char('.'), decimal_separator);
}

QString Driver_name(const Wired_element& driver) {
    const QString band = QString::fromUtf8(driver.band);
    return band.isEmpty() ? QString::fromUtf8(driver.mark)
                          : QStringLiteral("%1 (%2)").arg(QString::fromUtf8(driver.mark), band);
}

} // namespace velmora
