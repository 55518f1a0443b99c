#include "Save_report.h"

#include "Float_faults.h"
#include "StrToFloat.h"

namespace velmora {

const char* const not_calculated_message =
    "Кроссовер рассчитан не был. Пожалуйста, сперва произведите расчёт, а затем выполните "
    "сохранение.";
const char* const zero_inductance_message =
    "Невозможно рассчитать намотку катушки с нулевой индуктивностью. Файл не сохранён.";
const char* const create_failed_message =
    "Невозможно создать файл. Возможно, Вы пытаетесь перезаписать файл, защищённый от записи.";
const char* const write_failed_message =
    "Невозможно записать содержимое файла. Возможно, Вы пытаетесь записать файл на полностью "
    "заполненный носитель информации.";

std::string Overwrite_question(std::string_view path) {
    std::string question = "Перезаписать существующий файл ";
    question += path;
    question += " ?";
    return question;
}

int Circuit_to_save(std::string_view flag_text, std::string_view decimal_separator) {
    float number = 0;
    try {
        number = Read_float(flag_text, decimal_separator);
    } catch (const EConvertError&) {
        return 0;
    } catch (const EMathError&) {
        return 0;
    }
    for (int circuit = 1; circuit <= 6; ++circuit)
        if (number == static_cast<float>(circuit))
            return circuit;
    return 0;
}

Winding_update Estimate_windings(int circuit, std::string_view impedance_text,
                                 std::string_view l1_text, std::string_view l3_text,
                                 std::string_view decimal_separator) {
    const float impedance = Read_float(impedance_text, decimal_separator);
    const float l1 = Read_float(l1_text, decimal_separator);
    const float l3 = Read_float(l3_text, decimal_separator);
    const float resistance = Winding_resistance(impedance);

    Winding_update update;
    if (circuit >= 2 && circuit <= 6)
        update.l1 = Estimate_winding(l1, resistance, decimal_separator);
    if (circuit == 6)
        update.l3 = Estimate_winding(l3, resistance, decimal_separator);
    return update;
}

} // namespace velmora
