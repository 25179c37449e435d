/*
 * Implements a tagged value: type_ says which field counts, and the as...() readers convert from
 * that field. The vector or map pointer is set exactly while type_ names that container, which
 * lets the const readers test the pointer alone. Copies are deep, moves leave the source null, and
 * the non-const container accessors change the value's type in place.
 */
#include "engine/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace engine {
namespace {

// The shared empties are never destroyed, so references to them stay valid until the process ends.
const ValueVector& emptyVector() {
    static const ValueVector* v = new ValueVector();
    return *v;
}

const ValueMap& emptyMap() {
    static const ValueMap* m = new ValueMap();
    return *m;
}

const Value& nullValue() {
    static const Value* v = new Value();
    return *v;
}

std::string formatDouble(double d) {
    // Shortest text that reads back to the same double.
    char buf[32];
    // 0.1 stops at once with "0.1", while a third needs 16 digits. NaN equals nothing, itself
    // included, so it runs through to 17 and still comes out as text.
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) {
            break;
        }
    }
    return buf;
}

} // namespace

Value::Value() = default;
Value::Value(bool v) : type_(Type::Bool), bool_(v) {}
Value::Value(int v) : type_(Type::Integer), int_(v) {}
Value::Value(long long v) : type_(Type::Integer), int_(v) {}
Value::Value(double v) : type_(Type::Double), double_(v) {}
// A null pointer becomes an empty text, not a null value.
Value::Value(const char* v) : type_(Type::String), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(const Value& other) {
    copyFrom(other);
}
Value::Value(Value&& other) noexcept
    : type_(other.type_), bool_(other.bool_), int_(other.int_), double_(other.double_),
      string_(std::move(other.string_)), vector_(std::move(other.vector_)), map_(std::move(other.map_)) {
    // The pointers are already empty after the move, so the type has to become Null to match them.
    other.type_ = Type::Null;
}
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The full copy exists before anything here is replaced, so a value can be assigned one of
        // its own elements, and a failed allocation leaves it unchanged.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        bool_ = other.bool_;
        int_ = other.int_;
        double_ = other.double_;
        string_ = std::move(other.string_);
        vector_ = std::move(other.vector_);
        map_ = std::move(other.map_);
        other.type_ = Type::Null;
    }
    return *this;
}

void Value::reset() {
    type_ = Type::Null;
    bool_ = false;
    int_ = 0;
    double_ = 0.0;
    string_.clear();
    vector_.reset();
    map_.reset();
}

void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    bool_ = other.bool_;
    int_ = other.int_;
    double_ = other.double_;
    string_ = other.string_;
    // Copying the container copies its elements through this same function, so the whole tree
    // below is duplicated and nothing is shared.
    vector_ = other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr;
    map_ = other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr;
}

bool Value::asBool() const {
    switch (type_) {
    case Type::Bool:
        return bool_;
    case Type::Integer:
        return int_ != 0;
    case Type::Double:
        return double_ != 0.0;
    case Type::String:
        // The words match in any letter case. Otherwise a leading number decides: "2px" is true,
        // "0" and "no" are false.
        return strcasecmp(string_.c_str(), "true") == 0 || strcasecmp(string_.c_str(), "yes") == 0 ||
               std::strtod(string_.c_str(), nullptr) != 0.0;
    default:
        return false;
    }
}

int Value::asInt() const {
    // Goes through long long, so a number beyond the range of int loses its high bits: 4294967301
    // gives 5.
    return static_cast<int>(asLongLong());
}

long long Value::asLongLong() const {
    switch (type_) {
    case Type::Bool:
        return bool_ ? 1 : 0;
    case Type::Integer:
        return int_;
    case Type::Double:
        // NaN and the infinities have no integer form and give 0. The fraction is dropped toward
        // zero: -2.7 gives -2.
        return std::isfinite(double_) ? static_cast<long long>(double_) : 0;
    case Type::String:
        // Reads whole decimal digits only, so "1e3" gives 1 here but 1000 from asDouble().
        return std::strtoll(string_.c_str(), nullptr, 10);
    default:
        return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (type_) {
    case Type::Bool:
        return bool_ ? 1.0 : 0.0;
    case Type::Integer:
        return static_cast<double>(int_);
    case Type::Double:
        return double_;
    case Type::String:
        return std::strtod(string_.c_str(), nullptr);
    default:
        return 0.0;
    }
}

std::string Value::asString() const {
    switch (type_) {
    case Type::Bool:
        return bool_ ? "true" : "false";
    case Type::Integer:
        return std::to_string(int_);
    case Type::Double:
        return formatDouble(double_);
    case Type::String:
        return string_;
    default:
        return "";
    }
}

const ValueVector& Value::asValueVector() const {
    return vector_ ? *vector_ : emptyVector();
}

const ValueMap& Value::asValueMap() const {
    return map_ ? *map_ : emptyMap();
}

// Overload choice follows the constness of the object, not the intent: merely reading through a
// non-const text value lands here and discards the text. Use a const reference to look without
// converting.
ValueVector& Value::asValueVector() {
    if (type_ != Type::Vector) {
        reset();
        type_ = Type::Vector;
        vector_ = std::make_unique<ValueVector>();
    }
    return *vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) {
        reset();
        type_ = Type::Map;
        map_ = std::make_unique<ValueMap>();
    }
    return *map_;
}

// Never inserts, unlike the map's own operator. Lookups can be chained, since a missing step
// yields the null value, whose members are null too.
const Value& Value::operator[](const std::string& key) const {
    if (!map_) {
        return nullValue();
    }
    auto it = map_->find(key);
    return it == map_->end() ? nullValue() : it->second;
}

// Types must match before contents count, so integer 1 and double 1.0 differ. Containers compare
// element by element through this operator.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
    case Type::Null:
        return true;
    case Type::Bool:
        return bool_ == other.bool_;
    case Type::Integer:
        return int_ == other.int_;
    case Type::Double:
        return double_ == other.double_;
    case Type::String:
        return string_ == other.string_;
    case Type::Vector:
        return asValueVector() == other.asValueVector();
    case Type::Map:
        return asValueMap() == other.asValueMap();
    }
    return false;
}

} // namespace engine
