/*
 * Finds the node voltages and input current of a linear network driven by 1 V, by nodal analysis.
 * Add_element turns node names into indices and records both ends; Solve_network then builds one
 * equation per numbered node, solves them and sums the current at the source. Admittances are
 * matched to elements by the index Add_element returned, so the span needs one for each element.
 */
#include "Network.h"

#include <stdexcept>

namespace velmora {
namespace {

// Solves A·x = b by Gaussian elimination with partial pivoting.
std::vector<Complex> Solve(std::vector<std::vector<Complex>> a, std::vector<Complex> b) {
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        // The negated test also stops a NaN pivot. A zero pivot arises, for example, when no
        // admittance reaches a node.
        if (!(std::abs(a[pivot][col]) > 0))
            throw std::domain_error("the network has no single solution");
        std::swap(a[pivot], a[col]);
        std::swap(b[pivot], b[col]);
        for (std::size_t row = col + 1; row < n; ++row) {
            const Complex factor = a[row][col] / a[col][col];
            for (std::size_t k = col; k < n; ++k)
                a[row][k] -= factor * a[col][k];
            b[row] -= factor * b[col];
        }
    }
    std::vector<Complex> x(n);
    // The test comes before the decrement, so the unsigned index runs from n - 1 to 0 without
    // wrapping.
    for (std::size_t row = n; row-- > 0;) {
        Complex sum = b[row];
        for (std::size_t k = row + 1; k < n; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return x;
}

} // namespace

int Network_topology::Node(std::string_view name) {
    if (name == "-")
        return ground;
    if (name == "+")
        return source;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size()) - 1;
}

// Unlike Node, this never adds a name: an unknown one yields ground, just as "-" does.
int Network_topology::Node_of(std::string_view name) const {
    if (name == "+")
        return source;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return ground;
}

std::size_t Network_topology::Add_element(std::string_view hot, std::string_view cold) {
    const int hot_node = Node(hot);
    ends.push_back({hot_node, Node(cold)});
    return ends.size() - 1;
}

Network_solution Solve_network(const Network_topology& topology,
                               std::span<const Complex> admittances) {
    const std::size_t n = topology.Node_count();
    std::vector<std::vector<Complex>> a(n, std::vector<Complex>(n));
    std::vector<Complex> b(n);
    for (std::size_t element = 0; element < topology.Element_count(); ++element) {
        const Complex y = admittances[element];
        const int ends[2] = {topology.Hot(element), topology.Cold(element)};
        for (int side = 0; side < 2; ++side) {
            const int self = ends[side], other = ends[1 - side];
            // Ground and source have known voltages, hence negative indices and no equation of
            // their own.
            if (self < 0)
                continue;
            // With admittance 1 from "+" to a node and 3 from there to "-", the diagonal becomes 4
            // and b becomes 1, so the node sits at 0.25 V and the input current is 0.75.
            a[self][self] += y;
            if (other >= 0)
                a[self][other] -= y;
            else if (other == Network_topology::source)
                b[self] += y; // the source's 1 V behind the admittance
        }
    }
    Network_solution solution;
    solution.node_voltages = Solve(std::move(a), std::move(b));
    for (std::size_t element = 0; element < topology.Element_count(); ++element) {
        const int hot = topology.Hot(element), cold = topology.Cold(element);
        const Complex across = solution.Voltage(hot) - solution.Voltage(cold);
        // Current leaving the source counts as positive, so an element whose cold end is at the
        // source is subtracted.
        if (hot == Network_topology::source)
            solution.input_current += admittances[element] * across;
        else if (cold == Network_topology::source)
            solution.input_current -= admittances[element] * across;
    }
    return solution;
}

} // namespace velmora
