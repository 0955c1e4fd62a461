// CLongArray and CDoubleArray. CDoubleArray shares its storage until written (copy on write),
// so that handing a large weight array to a plug-in copies nothing.
#pragma once
#include <memory>
#include <vector>
#include "decl.h"

namespace XSI {

// Carries integers and doubles between host and plug-in, counted and indexed with a signed LONG.
// CLongArray owns its vector, so copying it copies the elements; CDoubleArray points to a vector
// that several arrays may hold, and its writing methods go through Mutable first. Neither class
// checks an index, so callers must stay within 0 and GetCount() - 1.
class XSISDKIMPEXP CLongArray {
public:
    CLongArray() = default;
    explicit CLongArray(LONG count) : m_items(count > 0 ? static_cast<size_t>(count) : 0u, 0) {}
    LONG GetCount() const { return static_cast<LONG>(m_items.size()); }
    void Add(LONG v) { m_items.push_back(v); }
    const LONG& operator[](LONG i) const { return m_items[static_cast<size_t>(i)]; }
    LONG& operator[](LONG i) { return m_items[static_cast<size_t>(i)]; }
    const LONG* GetArray() const { return m_items.data(); }
    void Resize(LONG count) { m_items.resize(count > 0 ? static_cast<size_t>(count) : 0u, 0); }
    void Clear() { m_items.clear(); }

private:
    std::vector<LONG> m_items;
};

class XSISDKIMPEXP CDoubleArray {
public:
    CDoubleArray() = default;
    explicit CDoubleArray(LONG count)
        : m_data(std::make_shared<std::vector<double>>(count > 0 ? static_cast<size_t>(count) : 0u, 0.0)) {}
    // Shares the given storage (host side).
    explicit CDoubleArray(std::shared_ptr<const std::vector<double>> shared) : m_data(std::move(shared)) {}

    LONG GetCount() const { return m_data ? static_cast<LONG>(m_data->size()) : 0; }
    const double& operator[](LONG i) const { return (*m_data)[static_cast<size_t>(i)]; }
    // Chosen on a non-const array even for a read, so it can trigger the copy; GetArray or a const
    // array avoids that.
    double& operator[](LONG i) { return Mutable()[static_cast<size_t>(i)]; }
    const double* GetArray() const { return m_data ? m_data->data() : nullptr; }
    void Add(double v) { Mutable().push_back(v); }
    void Resize(LONG count) { Mutable().resize(count > 0 ? static_cast<size_t>(count) : 0u, 0.0); }
    std::shared_ptr<const std::vector<double>> GetShared() const { return m_data; }

private:
    // Gives this array sole use of its storage before a write. With b copied from a three-element
    // a, b[0] = 1.0 finds a use count of 2, copies the three values and changes b alone.
    std::vector<double>& Mutable() {
        if (!m_data) m_data = std::make_shared<std::vector<double>>();
        else if (m_data.use_count() > 1) m_data = std::make_shared<std::vector<double>>(*m_data);
        return const_cast<std::vector<double>&>(*m_data);
    }
    std::shared_ptr<const std::vector<double>> m_data;
};

}  // namespace XSI
