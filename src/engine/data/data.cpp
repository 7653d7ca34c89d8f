/*
 * Turns JSON text into a tree of immutable nodes and reads typed values out of it. Parse checks
 * the text and lets nlohmann build its own tree, which Convert copies into nodes that hold their
 * source and path. A Data is a shared pointer to one such node, so copies share it, and Over
 * builds new nodes instead of changing old ones. The typed readers check the kind first and end in
 * Fail, which builds its message from the node's path.
 */
#include "engine/data/data.h"

#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Drevolt {

struct Data::Node {
    struct List {};
    struct Record {};

    std::variant<std::monostate, bool, double, std::string, List, Record> value;
    // A list's items or a record's members; the value then carries just the tag List or Record.
    std::vector<Data> items;
    std::string key;
    // Shared by the nodes of one document; null for a default Data, which Fail reports as "data".
    std::shared_ptr<const std::string> source;
    std::string field; ///< the path from the top of the file

    // Within "row", the member "speed" gets the path "row.speed"; at the top level it is just
    // "speed".
    Node Child(std::string_view name) const {
        return {.key = std::string(name),
                .source = source,
                .field = field + (field.empty() ? "" : ".") + std::string(name)};
    }
    Node Item(int index) const { return {.source = source, .field = fmt::format("{}[{}]", field, index)}; }
    template <class T> bool Is() const { return std::holds_alternative<T>(value); }

    static Data Wrap(Node node) { return Data(std::make_shared<const Node>(std::move(node))); }
    // Recurses once per level of nesting, so it relies on the depth limit that Parse sets. A JSON
    // null matches no branch and keeps the monostate, which reads as missing.
    static Data Convert(const nlohmann::ordered_json& json, Node node) {
        if (json.is_boolean()) {
            node.value = json.get<bool>();
        } else if (json.is_number()) {
            node.value = json.get<double>();
        } else if (json.is_string()) {
            node.value = json.get<std::string>();
        } else if (json.is_array()) {
            node.value = List{};
            for (const auto& item : json)
                node.items.push_back(Convert(item, node.Item(int(node.items.size()))));
        } else if (json.is_object()) {
            node.value = Record{};
            for (const auto& [name, member] : json.items())
                node.items.push_back(Convert(member, node.Child(name)));
        }
        return Wrap(std::move(node));
    }
};

namespace {

constexpr int kDeepestNesting = 64; ///< a downloaded document must not overflow the stack

template <class Vector> Vector ReadVector(const Data& data) {
    if (!data.IsList() || data.Size() != Vector::length())
        data.Fail(fmt::format("expected a list of {} numbers", Vector::length()));
    Vector vector;
    for (int axis = 0; axis < Vector::length(); ++axis)
        vector[axis] = data[axis].As<typename Vector::value_type>();
    return vector;
}

} // namespace

Data::Data() : node_(std::make_shared<const Node>()) {}

Data Data::Parse(std::string_view json, std::string source) {
    // Runs inside the parser, before anything is converted. An AssetError is no nlohmann
    // exception, so the catch below lets it through unchanged.
    const auto limitDepth = [&](int depth, auto, auto&) {
        if (depth > kDeepestNesting)
            throw AssetError(source + ": nested too deeply");
        return true;
    };
    // The parser takes a zero byte for the end of the text and would never look at what comes after it.
    if (const std::size_t zero = json.find('\0'); zero != json.npos)
        throw AssetError(fmt::format("{}: byte {} is a zero byte, where only white space may follow the value", source,
                                     zero + 1));
    try {
        const auto parsed = nlohmann::ordered_json::parse(json, limitDepth, true, true);
        return Node::Convert(parsed, {.source = std::make_shared<const std::string>(source)});
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(fmt::format("{}: {}", source, error.what()));
    }
}

Data::operator bool() const { return !node_->Is<std::monostate>(); }
bool Data::IsNumber() const { return node_->Is<double>(); }
bool Data::IsString() const { return node_->Is<std::string>(); }
bool Data::IsList() const { return node_->Is<Node::List>(); }
bool Data::IsRecord() const { return node_->Is<Node::Record>(); }
int Data::Size() const { return int(Items().size()); }
const std::string& Data::Key() const { return node_->key; }

// A scalar fails here, while a missing value or null counts as empty, so a loop over an optional
// list needs no check.
const std::vector<Data>& Data::Items() const {
    if (*this && !IsList() && !IsRecord())
        Fail("expected a list or a record");
    // A missing value owns its node and is usually a temporary, which a loop over the result would outlive.
    static const std::vector<Data> kNothing;
    return *this ? node_->items : kNothing;
}

// A missing member comes back as an empty node that still knows its path, so lookups can be
// chained: with no "a", file["a"]["b"].Float() fails with "a.b: missing, expected a number".
Data Data::operator[](std::string_view key) const {
    if (*this && !IsRecord())
        Fail("expected a record");
    const auto found = std::ranges::find(node_->items, key, &Data::Key);
    return found != node_->items.end() ? *found : Node::Wrap(node_->Child(key));
}

Data Data::operator[](int index) const {
    return index >= 0 && index < Size() ? node_->items[index] : Node::Wrap(node_->Item(index));
}

float Data::Float() const {
    if (!IsNumber())
        Fail("expected a number");
    return float(std::get<double>(node_->value));
}

int Data::Int() const {
    const double* number = std::get_if<double>(&node_->value);
    // Numbers are kept as double, so 3.0 passes and 3.5 fails. The range is checked before the
    // cast, since converting a double that int cannot hold is undefined: 2147483648 fails here.
    if (!number || std::abs(*number) > std::numeric_limits<int>::max() || *number != std::floor(*number))
        Fail("expected a whole number");
    return int(*number);
}

bool Data::Bool() const {
    if (!node_->Is<bool>())
        Fail("expected true or false");
    return std::get<bool>(node_->value);
}

const std::string& Data::String() const {
    if (!IsString())
        Fail("expected a string");
    return std::get<std::string>(node_->value);
}

template <> float Data::As() const { return Float(); }
template <> int Data::As() const { return Int(); }
template <> bool Data::As() const { return Bool(); }
template <> std::string Data::As() const { return String(); }
template <> Vec2 Data::As() const { return ReadVector<Vec2>(*this); }
template <> Vec3 Data::As() const { return IsNumber() ? Vec3(Float()) : ReadVector<Vec3>(*this); }
template <> Vec4 Data::As() const { return ReadVector<Vec4>(*this); }
template <> Int2 Data::As() const { return ReadVector<Int2>(*this); }
template <> Int3 Data::As() const { return ReadVector<Int3>(*this); }

template <> Color Data::As() const {
    if (IsList()) {
        // Three numbers get an alpha of 1; a list of neither 3 nor 4 fails in ReadVector.
        const Vec4 channels = Size() == 3 ? Vec4(As<Vec3>(), 1) : As<Vec4>();
        return {channels.r, channels.g, channels.b, channels.a};
    }
    if (const auto color = IsString() ? Color::Parse(String()) : std::nullopt)
        return *color;
    Fail("expected a colour such as \"#RRGGBB\"");
}

template <> Curve Data::As() const {
    std::vector<Vec2> keys = List<Vec2>();
    // Keys may share an x, as only a falling x breaks the order. A missing list comes back empty
    // and fails here too.
    if (keys.empty() || !std::ranges::is_sorted(keys, {}, [](Vec2 key) { return key.x; }))
        Fail("expected a list of [x, y] with x ascending");
    return Curve(std::move(keys));
}

// OneOf casts this position to its enum, so the names must stand in the order of enumerators
// counted from 0: the third name gives 2.
int Data::IndexAmong(std::initializer_list<std::string_view> names) const {
    const auto found = std::ranges::find(names, String());
    if (found == names.end())
        Fail(fmt::format("expected one of {}", fmt::join(names, ", ")));
    return int(found - names.begin());
}

// {a: 1, b: null} over {a: 2, b: 3, c: 4} gives {a: 1, b: null, c: 4}. Only records merge; a list
// or scalar replaces the base's value whole. Inherited members keep their own source, so an error
// in one names the base's file.
Data Data::Over(const Data& base) const {
    if (!*this)
        return base;
    if (!IsRecord() || !base.IsRecord())
        return *this;
    Node merged = *node_;
    for (Data& member : merged.items)
        member = member ? member.Over(base[member.Key()]) : member; // a null takes the base's member away
    // Searches the original members, not the growing merged list. A null member is found there and
    // so keeps the base's out.
    for (const Data& inherited : base.Items())
        if (std::ranges::find(node_->items, inherited.Key(), &Data::Key) == node_->items.end())
            merged.items.push_back(inherited);
    return Node::Wrap(std::move(merged));
}

void Data::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const Data& member : Items())
        if (std::ranges::find(keys, member.Key()) == keys.end())
            member.Fail(fmt::format("not one of the fields {}", fmt::join(keys, ", ")));
}

void Data::Fail(std::string_view problem) const {
    throw AssetError(fmt::format("{}: {}: {}{}", node_->source ? *node_->source : "data",
                                 node_->field.empty() ? "top level" : node_->field, *this ? "" : "missing, ", problem));
}

} // namespace Drevolt
