#include "Response_texts.h"

#include <cmath>

namespace velmora {

namespace {

const QString minus_sign = QStringLiteral("\u2212");
const QString thin_space = QStringLiteral("\u2009");

QString Grouped(QString digits) {
    if (digits.size() < 5) // 1000 to 9999 stay whole
        return digits;
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, thin_space);
    return digits;
}

} // namespace

QString Number_text(double value, int decimals, const QString& decimal_separator) {
    QString text = QString::number(std::abs(value), 'f', decimals);
    const bool zero = text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = Grouped(point < 0 ? text : text.left(point));
    if (point >= 0)
        whole += decimal_separator + text.mid(point + 1);
    return value < 0 && !zero ? minus_sign + whole : whole;
}

QString Driver_name(const Wired_element& driver) {
    const QString band = QString::fromUtf8(driver.band);
    return band.isEmpty() ? QString::fromUtf8(driver.mark)
                          : QStringLiteral("%1 (%2)").arg(QString::fromUtf8(driver.mark), band);
}

} // namespace velmora
