// A read-only JSON value that knows where it came from, so that a wrong field is reported with its file and its path.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"

namespace Drevolt {

/// A missing or malformed asset or settings file. The programs print it and exit.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The most that a document from outside the game may hold, a settings file or a downloaded configuration: reading
/// costs far more than its bytes, and the game's own hold a few hundred.
inline constexpr std::size_t kLargestDocument = 1 << 20; // bytes

/// Cheap to copy. Reading a missing value, or one of the wrong type, throws `AssetError`.
///
///     speed = row["speed"].Float();         // required
///     spread = row["spread"].Or(0.5f);      // optional
///     row.Read("range", tuning.range);      // optional, over the field's default
class Data {
public:
    Data();
    /// Comments are allowed, as white space: `//` to the end of the line, and `/*` to `*/`. Nothing but white space
    /// may follow the value, not even a zero byte. `source` names the text in errors.
    static Data Parse(std::string_view json, std::string source);

    /// False for a missing member and for null.
    explicit operator bool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsList() const;
    bool IsRecord() const;

    Data operator[](std::string_view key) const; ///< a missing value, not an error, when there is no such member
    Data operator[](int index) const;
    int Size() const;
    /// A list's items or a record's members, in the file's order; none for a missing value.
    const std::vector<Data>& Items() const;
    const std::string& Key() const; ///< a member's name

    float Float() const;
    int Int() const;
    bool Bool() const;
    const std::string& String() const;
    /// Also `Vec2`, `Vec3`, `Vec4`, `Int3` (lists; one number fills a `Vec3`), `Color` ("#RRGGBB", "#RRGGBBAA" or a
    /// list) and `Curve` (a list of [x, y]).
    template <class T> T As() const;
    template <class T> std::vector<T> List() const {
        std::vector<T> values;
        for (const Data& item : Items())
            values.push_back(item.As<T>());
        return values;
    }
    /// The position of this string among `names`, as an enumerator.
    template <class Enum> Enum OneOf(std::initializer_list<std::string_view> names) const {
        return static_cast<Enum>(IndexAmong(names));
    }

    template <class T> T Or(T fallback) const { return *this ? As<T>() : fallback; }
    std::string Or(const char* fallback) const { return *this ? String() : fallback; }
    template <class T> void Read(std::string_view key, T& field) const {
        if (const Data member = (*this)[key])
            field = member.As<T>();
    }
    /// This record laid over `base`: members that it lacks come from there, and nested records are layered likewise.
    Data Over(const Data& base) const;

    /// Fails on any other member, so that a misspelt optional field does not pass unnoticed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    /// Throws an `AssetError` that names this value's file and field.
    [[noreturn]] void Fail(std::string_view problem) const;

    struct Node;

private:
    explicit Data(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    int IndexAmong(std::initializer_list<std::string_view> names) const;

    std::shared_ptr<const Node> node_;
};

template <> float Data::As() const;
template <> int Data::As() const;
template <> bool Data::As() const;
template <> std::string Data::As() const;
template <> Vec2 Data::As() const;
template <> Vec3 Data::As() const;
template <> Vec4 Data::As() const;
template <> Int2 Data::As() const;
template <> Int3 Data::As() const;
template <> Color Data::As() const;
template <> Curve Data::As() const;

} // namespace Drevolt
