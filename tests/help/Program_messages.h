// The texts the program shows that the help may quote, gathered from the
// program itself: the main window's messages; the messages of the response
// window's driver pages, of the ZMA reader and of the project reader, each
// reader run over a small file of every fault it refuses; and the texts
// written in the response window's sources, where "%1", "%2", ... stand for
// what the window fills in.
#pragma once

#include <string>
#include <vector>

namespace velmora_test {

// The main window's messages, questions and captions, every one quoted.
std::vector<std::string> Main_window_messages();

// What a driver's page says about its fields, its networks and a ZMA file
// it cannot read, every one quoted: the problems of the parameters, why a
// network is unavailable where the page shows it, and one message of each
// kind the ZMA reader gives.
std::vector<std::string> Driver_page_messages();

// Texts the help may quote but need not: what the project reader refuses,
// and why a network is unavailable to a driver left a resistor (its page
// hides the networks instead).
std::vector<std::string> Other_reader_messages();

// "Перезаписать существующий файл %1 ?", the question before a file is
// replaced, with "%1" for the path.
std::string Overwrite_question_pattern();

// The string literals of the response window's sources that hold Russian
// text, adjacent literals joined and escapes undone.
std::vector<std::string> Response_window_texts();

} // namespace velmora_test
