// Line-by-line standard input and buffered standard output for velmora-calc,
// without an allocation per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The output of many lines gathered in one buffer and written in large
// pieces, or whenever Flush is called.
class Output_buffer {
  public:
    explicit Output_buffer(int fd);
    ~Output_buffer();
    Output_buffer(const Output_buffer&) = delete;
    Output_buffer& operator=(const Output_buffer&) = delete;

    // Where the next lines are appended; call Line_done after each line.
    std::string& Text() { return text_; }
    void Line_done();
    void Flush();

  private:
    int fd_;
    std::string text_;
};

// The lines of a file descriptor, each without its '\n'; the last one may
// lack it. Before it waits for more input it flushes `output`, so a script
// that sends one line and waits for its answer gets it at once.
class Line_reader {
  public:
    Line_reader(int fd, Output_buffer& output);
    // The next line, valid until the next call; false at the end of input.
    bool Next(std::string_view& line);

  private:
    bool Input_waits() const;
    void Read_more();

    int fd_;
    Output_buffer& output_;
    std::vector<char> buffer_;
    std::size_t start_ = 0; // first byte not yet returned
    std::size_t end_ = 0;   // end of the bytes read
    bool at_end_ = false;
};

} // namespace velmora
