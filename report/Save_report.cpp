/*
 * Carries a save from the texts on screen to the report's bytes, without touching any file.
 * Circuit_to_save decides whether there is a result to save, Estimate_into fills the winding
 * texts, Texts_of_report gathers all texts and Encode_report turns them into bytes. The estimates
 * have to come before the gathering, which copies the winding texts as they are at that moment.
 * Expected failures come back as a Save_result with a message, but an EConvertError from the
 * estimates passes through to the caller.
 */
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

std::optional<int> Circuit_to_save(std::string_view flag_text, std::string_view decimal_separator) {
    float number = 0;
    try {
        number = Read_float(flag_text, decimal_separator);
    } catch (const EConvertError&) {
        return std::nullopt;
    } catch (const EMathError&) {
        return std::nullopt;
    }
    // Exact comparison works because small whole numbers have exact float values; 2.5 matches no
    // circuit. The match is on the mode's number, while the result is the index Mode_of_circuit
    // takes.
    for (int circuit = 1; circuit <= circuit_count; ++circuit)
        if (number == static_cast<float>(Mode_of_circuit(circuit).number))
            return circuit;
    return std::nullopt;
}

Winding_update Estimate_windings(int circuit, std::string_view impedance_text,
                                 std::string_view l1_text, std::string_view l3_text,
                                 std::string_view decimal_separator) {
    const float impedance = Read_float(impedance_text, decimal_separator);
    // Only the two inductance slots are filled, so a coil in the circuit table must name value_L1
    // or value_L3. Both texts are parsed even when the circuit uses one coil, so both must be
    // readable numbers.
    std::array<float, value_label_count> inductance{};
    inductance[value_L1] = Read_float(l1_text, decimal_separator);
    inductance[value_L3] = Read_float(l3_text, decimal_separator);
    const float resistance = Winding_resistance(impedance);

    Winding_update update;
    // The table names a coil's inductance and its label set separately. A set that no coil names
    // stays empty in the update.
    for (const Estimated_coil& coil : Mode_of_circuit(circuit).coils)
        update.Of(coil.labels) =
            Estimate_winding(inductance[coil.inductance], resistance, decimal_separator);
    return update;
}

Save_result Estimate_into(int circuit, std::string_view impedance_text, const Value_texts& values,
                          std::string_view decimal_separator, Winding_texts& windings) {
    Winding_update update;
    try {
        update = Estimate_windings(circuit, impedance_text, values[value_L1], values[value_L3],
                                   decimal_separator);
    } catch (const EMathError&) {
        return {Save_result::Kind::zero_inductance, zero_inductance_message};
    }
    // Reached only after every estimate succeeded, so a failure leaves no half-updated set. Sets
    // without an estimate keep their earlier texts.
    for (int set = 0; set < winding_set_count; ++set)
        if (const auto& estimate = update.Of(static_cast<Winding_set>(set)))
            windings[set] = estimate->texts;
    return {};
}

Report_texts Texts_of_report(int circuit, const Input_texts& inputs, const Value_texts& values,
                             const Winding_texts& windings) {
    Report_texts texts;
    texts.circuit = circuit;
    texts.impedance = inputs.impedance;
    texts.frequency = inputs.frequency;
    texts.mf_frequency = inputs.mf_frequency;
    texts.c1 = values[value_C1];
    texts.l1 = values[value_L1];
    texts.c3 = values[value_C3];
    texts.l3 = values[value_L3];
    texts.winding_l1 = windings[winding_set_l1];
    texts.winding_l3 = windings[winding_set_l3];
    return texts;
}

Save_result Encode_report(const Report_texts& texts, std::string& bytes) {
    try {
        // A throw from Write_report comes before the assignment, so bytes keeps its old content on
        // failure. Only Encoding_error becomes a result; a std::system_error from the converter
        // goes on to the caller.
        bytes = Write_report(texts);
    } catch (const Encoding_error& error) {
        return {Save_result::Kind::not_encodable, error.what()};
    }
    return {};
}

} // namespace velmora
