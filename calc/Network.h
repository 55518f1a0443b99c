// A network of two-terminal elements between named nodes, fed by an ideal
// source of 1 V between "+" and "-", solved by nodal analysis.
#pragma once

#include <array>
#include <complex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

using Complex = std::complex<double>;

// Where each element sits. Nodes other than "+" and "-" are numbered in the
// order they first appear.
class Network_topology {
  public:
    static constexpr int ground = -1; // "-", 0 V
    static constexpr int source = -2; // "+", 1 V

    // Adds an element between two nodes and returns its index.
    std::size_t Add_element(std::string_view hot, std::string_view cold);
    // The number of a node; adds it when it is new.
    int Node(std::string_view name);
    // The number of a node already in the network; ground for one that is not.
    int Node_of(std::string_view name) const;

    std::size_t Element_count() const { return ends.size(); }
    std::size_t Node_count() const { return names.size(); }
    int Hot(std::size_t element) const { return ends[element][0]; }
    int Cold(std::size_t element) const { return ends[element][1]; }

  private:
    std::vector<std::string> names;
    std::vector<std::array<int, 2>> ends;
};

struct Network_solution {
    std::vector<Complex> node_voltages;
    Complex input_current; // drawn from the source

    Complex Voltage(int node) const {
        return node == Network_topology::ground   ? Complex(0)
               : node == Network_topology::source ? Complex(1)
                                                  : node_voltages[node];
    }
};

// The node voltages and the source's current for the elements' admittances
// (siemens, one per element, in the order they were added). The current
// sums the elements at "+" in that order. Throws std::domain_error when the
// network has no single solution.
Network_solution Solve_network(const Network_topology& topology,
                               std::span<const Complex> admittances);

} // namespace velmora
