#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// A node of a value tree (what property lists read into): null, bool, integer, double, text, array or
// dictionary. Reading a value as another type converts where that makes sense and gives the empty value
// of the asked type otherwise, so a missing or mistyped key never throws.
class Value {
public:
    enum class Type { Null, Bool, Integer, Double, String, Vector, Map };

    Value();
    Value(bool v);
    Value(int v);
    Value(long long v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Numbers and "true"/"yes"/non-zero texts are true.
    bool asBool() const;
    int asInt() const;
    long long asLongLong() const;
    float asFloat() const;
    double asDouble() const;
    // Numbers as decimal text, bools as "true"/"false"; containers give the empty text.
    std::string asString() const;
    // The array or dictionary itself; a shared empty one for every other type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // Turns this value into an (empty) array or dictionary first when it holds another type.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Dictionary member, or the null value when this is no dictionary or lacks the key.
    const Value& operator[](const std::string& key) const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void reset();
    void copyFrom(const Value& other);

    Type type_ = Type::Null;
    bool bool_ = false;
    long long int_ = 0;
    double double_ = 0.0;
    std::string string_;
    // Held by pointer because the containers' element type is this very class.
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

} // namespace engine
