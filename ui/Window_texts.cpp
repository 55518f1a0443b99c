/*
 * Defines the Russian texts declared in the header, which has to be included here because its
 * extern declarations give these constants external linkage.
 */
#include "Window_texts.h"

namespace velmora {

const char* const attention_caption = "Внимание!";
const char* const clearing_question = "Все данные будут стёрты. Продолжить?";
const char* const example_question = "Все данные будут заменены на новые. Продолжить?";

const char* const help_file_name = "Help for Velmora.chm";
// Spells out the name held in help_file_name, so a renamed help file means changing both.
const char* const help_file_missing =
    "Файл справки \"Help for Velmora.chm\" в папке с исполняемым файлом не найден. "
    "Для исправления данной ситуации либо переустановите программу, либо найдите файл "
    "\"Help for Velmora.chm\" и самостоятельно поместите его в папку с данной программой.";

const char* const save_dialog_title = "Сохранение исходных данных и результатов расчёта";
const char* const report_not_encodable =
    "Невозможно сохранить файл: в полях ввода есть знаки, которых нет в кодировке "
    "Windows-1251. Исправьте, пожалуйста, исходные данные.";

// Names the module's file literally; keep it in step with the module's real name.
const char* const response_module_missing =
    "Окно \"Характеристики фильтра\" недоступно: рядом с программой нет файла "
    "velmora-response.so. Переустановите, пожалуйста, программу.";

} // namespace velmora
