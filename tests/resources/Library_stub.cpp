// Stands for a static library of the program, such as the window code, that
// links the pictures on behalf of the executable.
namespace velmora_test {
int Library_stub() {
    return 0;
}
} // namespace velmora_test
