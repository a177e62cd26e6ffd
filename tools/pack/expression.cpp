/*
 * Works out the expressions written in braces inside texts. Interpolate finds them and Evaluate
 * runs an Evaluator, which reads by recursive descent and computes as it goes, without building a
 * tree. Operation handles the signs level by level, Operand reads single values, and Apply decides
 * whether a sign works on numbers, texts or colours. IsTrue and Range read finished values and do
 * not use the Evaluator.
 */
#include "tools/pack/expression.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/crypto/encoding.h"

namespace pack {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// Whole numbers below this fit into an int.
constexpr double kLargestWhole = 1e9;
// Brackets and signs are read recursively, so the stack bounds how deep they may nest.
constexpr int kDeepestNesting = 64;

// The same seed gives the same number, from 0 to 1 inclusive, so drawings come out alike on every
// run. Seeds count in thousandths: 1.5 becomes 1500, while 0.0001 is the same as 0.
double RandomFrom(double seed) {
    std::mt19937 generator(static_cast<uint32_t>(std::llround(seed * 1000)));
    return static_cast<double>(generator()) / std::mt19937::max();
}

const std::map<std::string_view, double (*)(double)> kFunctions = {
    {"sin", [](double x) { return std::sin(x * kRadiansPerDegree); }},
    {"cos", [](double x) { return std::cos(x * kRadiansPerDegree); }},
    {"abs", [](double x) { return std::abs(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"random", RandomFrom},
};

// From the loosest binding to the tightest; a longer sign stands before its prefix.
const std::vector<std::vector<std::string_view>> kOperators = {
    {"==", "!=", "<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};

// Six significant digits hide rounding errors: 0.1+0.2 reads "0.3", and since Apply compares texts
// it also equals 0.3.
std::string AsText(const Json& value) {
    if (value.is_number_float()) return fmt::format("{:.6g}", value.get<double>());
    return value.is_string() ? value.get<std::string>() : value.dump();
}

double AsNumber(const Json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return value.is_number() ? value.get<double>() : Number(AsText(value));
}

// Refuses infinity and NaN, as from 1/0 or sqrt(-1). Whole numbers become integers because AsText
// would cut a large one to six digits: 1234567 stays as it is instead of turning into 1.23457e+06.
Json FromNumber(double number) {
    if (!std::isfinite(number)) throw std::runtime_error("the result is not a number");
    if (number == std::floor(number) && std::abs(number) < kLargestWhole) return static_cast<int>(number);
    return number;
}

// Towards white, or towards black when `percent` is negative. An alpha byte stays as it is.
std::string Lighten(const std::string& colour, double percent) {
    std::string digits = colour.substr(1);
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    auto channels = tf::HexDecode(digits);
    if (!channels || channels->size() < 3) throw std::runtime_error(colour + " is not a colour");
    const double share = std::min(std::abs(percent) / 100, 1.0);
    for (size_t i = 0; i < 3; ++i) {
        // Without the cast, a byte above 127 could be read as negative.
        const double channel = static_cast<unsigned char>((*channels)[i]);
        (*channels)[i] = static_cast<char>(std::lround(std::lerp(channel, percent > 0 ? 255 : 0, share)));
    }
    return "#" + tf::HexEncode(*channels);
}

Json Apply(std::string_view sign, const Json& left, const Json& right) {
    // Comes before any conversion to numbers, since the sides may be plain texts. For "!=" the
    // inner result is compared with false, which turns it round.
    if (sign == "==" || sign == "!=") return FromNumber((AsText(left) == AsText(right)) == (sign == "=="));
    const double b = AsNumber(right);
    if (AsText(left).starts_with('#') && (sign == "+" || sign == "-")) return Lighten(left, sign == "+" ? b : -b);
    const double a = AsNumber(left);
    const bool orEqual = sign.size() == 2 && a == b;
    // The first character is enough, because `orEqual` has dealt with the second. The default is
    // left with ">" and ">=", as "==" and "!=" have returned above.
    switch (sign.front()) {
        case '+': return FromNumber(a + b);
        case '-': return FromNumber(a - b);
        case '*': return FromNumber(a * b);
        case '/': return FromNumber(a / b);
        case '%': return FromNumber(std::fmod(a, b));
        case '<': return FromNumber(a < b || orEqual);
        default: return FromNumber(a > b || orEqual);
    }
}

// `rest_` is what remains to be read; each method takes its part off the front and leaves the next
// one to begin there. The parameters are held by reference and must outlive the evaluator.
class Evaluator {
public:
    Evaluator(std::string_view text, const Json& parameters) : rest_(text), parameters_(parameters) {}

    Json Whole() {
        Json value = Operation(0);
        if (!rest_.empty()) throw std::runtime_error(fmt::format("unexpected \"{}\"", rest_));
        return value;
    }

private:
    // Blanks are dropped even if the sign is not found. Words rely on this, as they are read after
    // failed attempts, and so does Whole, which would otherwise stumble over a trailing space.
    bool Take(std::string_view sign) {
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\n"), rest_.size()));
        if (!rest_.starts_with(sign)) return false;
        rest_.remove_prefix(sign.size());
        return true;
    }

    void Expect(std::string_view sign) {
        if (!Take(sign)) throw std::runtime_error(fmt::format("\"{}\" is missing", sign));
    }

    template <typename Belongs>
    std::string TakeWhile(Belongs belongs) {
        std::string text(rest_.begin(), std::ranges::find_if_not(rest_, belongs));
        rest_.remove_prefix(text.size());
        return text;
    }

    // Reads one level of kOperators, taking its operands from the next tighter one: in 2+3*4 the
    // right side of + is already 12. The loop groups from the left, so 7-2-1 is 4.
    Json Operation(size_t level) {
        if (level == kOperators.size()) return Operand();
        const auto& signs = kOperators[level];
        Json value = Operation(level + 1);
        for (;;) {
            const auto sign = std::ranges::find_if(signs, [&](std::string_view s) { return Take(s); });
            if (sign == signs.end()) return value;
            value = Apply(*sign, value, Operation(level + 1));
        }
    }

    Json Operand() {
        // Brackets, minus signs and function calls all come back through here, so one counter
        // limits them together.
        if (++depth_ > kDeepestNesting) throw std::runtime_error("nested too deeply");
        Json value = PlainOperand();
        --depth_;
        return value;
    }

    Json PlainOperand() {
        // The minus takes just the next operand, so it binds tighter than any sign between two
        // values.
        if (Take("-")) return FromNumber(-AsNumber(Operand()));
        if (Take("(")) return OperationUpTo(")");
        if (Take("'")) {
            const std::string text = TakeWhile([](char c) { return c != '\''; });
            Expect("'");
            return text;
        }
        // Tried in a fixed order: colour, number, function, parameter. A bracket after the word
        // makes it a call, so a parameter may share its name with a function.
        const std::string word =
            TakeWhile([](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '#'; });
        if (word.empty()) throw std::runtime_error("a value is missing");
        if (word.starts_with('#')) return word;
        if (const auto number = ParseNumber(word)) return FromNumber(*number);
        if (Take("(")) return FromNumber(Call(word));
        if (!parameters_.contains(word)) throw std::runtime_error("there is no parameter " + word);
        return parameters_[word];
    }

    Json OperationUpTo(std::string_view closing) {
        Json value = Operation(0);
        Expect(closing);
        return value;
    }

    double Call(const std::string& name) {
        if (name == "min" || name == "max") {
            // Two statements, because the arguments must be read from left to right and C++ leaves
            // the order open within a single call.
            const double a = AsNumber(OperationUpTo(","));
            const double b = AsNumber(OperationUpTo(")"));
            return name == "min" ? std::min(a, b) : std::max(a, b);
        }
        if (!kFunctions.contains(name)) throw std::runtime_error("there is no function " + name);
        return kFunctions.at(name)(AsNumber(OperationUpTo(")")));
    }

    std::string_view rest_;
    const Json& parameters_;
    int depth_ = 0;
};

}  // namespace

Json Evaluate(std::string_view expression, const Json& parameters) {
    return Within(fmt::format("{{{}}}", expression), [&] { return Evaluator(expression, parameters).Whole(); });
}

// With w=2, "a{w+1}b" gives "a3b". The first closing brace ends the expression, even inside
// quotes, and results are not searched for further expressions.
std::string Interpolate(std::string_view text, std::string_view opening, const Json& parameters) {
    std::string result;
    for (size_t start = 0; (start = text.find(opening)) != std::string_view::npos;) {
        result += text.substr(0, start);
        text.remove_prefix(start + opening.size());
        const size_t end = text.find('}');
        if (end == std::string_view::npos) throw std::runtime_error(fmt::format("\"}}\" is missing after {}", text));
        result += AsText(Evaluate(text.substr(0, end), parameters));
        text.remove_prefix(end + 1);
    }
    return result += text;
}

// Texts are false when empty, "0" or "false", and true otherwise, even "0.0". Numbers are true
// unless zero, lists and objects unless empty, and null is false.
bool IsTrue(const Json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        return !text.empty() && text != "0" && text != "false";
    }
    return value.is_boolean() || value.is_number() ? AsNumber(value) != 0 : !value.empty();
}

// Both ends are included and it may count down: "1..3" gives 1, 2, 3 and "3..1" gives 3, 2, 1.
// Equal ends give one number, so the result is never empty. Fractions are cut off, so "1.5..3"
// starts at 1.
std::vector<int> Range(std::string_view text) {
    constexpr double kLimit = 10000;
    const size_t dots = text.find("..");
    if (dots == std::string_view::npos) throw std::runtime_error(fmt::format("\"{}\" is not a range", text));
    const double first = Number(text.substr(0, dots));
    const double last = Number(text.substr(dots + 2));
    if (std::max(std::abs(first), std::abs(last)) > kLimit) throw std::runtime_error("the range is too large");
    std::vector<int> numbers{static_cast<int>(first)};
    while (numbers.back() != static_cast<int>(last)) numbers.push_back(numbers.back() + (last > first ? 1 : -1));
    return numbers;
}

}  // namespace pack
