// Parses and evaluates the plural rule of a catalogue: the C operators gettext allows
// (?:, ||, &&, ==, !=, <, <=, >, >=, +, -, *, /, %, !, parentheses), n and decimal numbers.
#include "platform/windows/plural_formula.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace platform::windows {

// Turns a plural expression into a tree once and walks that tree for a given count.
// fromHeaderValue cuts the number of forms and the expression out of the header value, Parser
// builds the nodes by recursive descent, and formFor evaluates them and keeps the result in range.
// A null node means a parse error; it travels up through the parser methods to parseWhole, and the
// English rule then takes over. Copies of a formula share one tree of const nodes.
struct PluralFormula::Node {
    enum class Kind { Number, Count, Not, Binary, Choice } kind = Kind::Number;
    unsigned long value = 0;   // Number
    std::string op;            // Binary
    // Not uses a alone, Binary has a and b as its left and right sides, and Choice takes a as the
    // condition, b when it is nonzero and c when it is zero; unused ones stay null.
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using NodePtr = std::shared_ptr<const PluralFormula::Node>;
using Node = PluralFormula::Node;

// Precedence climbing over the text of the expression; null on any error.
class Parser {
public:
    // Keeps a reference, so the string must outlive the parser; a temporary does when parseWhole
    // is called in the same expression.
    explicit Parser(const std::string& text) : text(text) {}

    NodePtr parseWhole() {
        NodePtr root = choice();
        skipSpaces();
        if (position < text.size() && text[position] == ';') ++position;
        skipSpaces();
        // Anything left after the expression and one optional semicolon fails the whole parse: "n
        // != 1 2" gives null, not the rule of its first part.
        return root && position == text.size() ? root : nullptr;
    }

private:
    void skipSpaces() {
        while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) ++position;
    }

    bool take(const char* token) {
        skipSpaces();
        const std::string_view wanted(token);
        if (text.compare(position, wanted.size(), wanted) != 0) return false;
        // "<" is not "<=", "!" is not "!=".
        if (wanted.size() == 1 && position + 1 < text.size() && text[position + 1] == '=' &&
            (wanted == "<" || wanted == ">" || wanted == "!" || wanted == "=")) {
            return false;
        }
        position += wanted.size();
        return true;
    }

    NodePtr choice() {
        NodePtr condition = binary(0);
        if (!condition || !take("?")) return condition;
        NodePtr yes = choice();
        if (!yes || !take(":")) return nullptr;
        // The last branch is a full choice again, so chains group from the right: in n==0 ? 0 :
        // n==1 ? 1 : 2 the second test is reached only when the first fails.
        NodePtr no = choice();
        if (!no) return nullptr;
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Choice;
        node->a = condition;
        node->b = yes;
        node->c = no;
        return node;
    }

    // The binary operators by level, loosest first.
    NodePtr binary(size_t level) {
        // Each level takes its operands from the next, tighter one, so n%10==1 && n!=11 groups as
        // ((n%10)==1) && (n!=11).
        static const std::vector<std::vector<const char*>> levels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == levels.size()) return unary();
        NodePtr left = binary(level + 1);
        while (left) {
            const char* found = nullptr;
            for (const char* op : levels[level]) {
                if (take(op)) {
                    found = op;
                    break;
                }
            }
            if (found == nullptr) break;
            // Taking the right side from the tighter level and folding it into left groups equal
            // levels from the left: 10 - 3 - 2 is (10 - 3) - 2, which is 5.
            NodePtr right = binary(level + 1);
            if (!right) return nullptr;
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Binary;
            node->op = found;
            node->a = left;
            node->b = right;
            left = node;
        }
        return left;
    }

    NodePtr unary() {
        if (take("!")) {
            NodePtr operand = unary();
            if (!operand) return nullptr;
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Not;
            node->a = operand;
            return node;
        }
        if (take("(")) {
            NodePtr inner = choice();
            return inner && take(")") ? inner : nullptr;
        }
        skipSpaces();
        if (position < text.size() && text[position] == 'n') {
            ++position;
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Count;
            return node;
        }
        if (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
            unsigned long value = 0;
            while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
                value = value * 10 + static_cast<unsigned long>(text[position] - '0');
                ++position;
            }
            auto node = std::make_shared<Node>();
            node->value = value;
            return node;
        }
        return nullptr;
    }

    const std::string& text;
    size_t position = 0;
};

unsigned long evaluate(const Node& node, unsigned long n) {
    switch (node.kind) {
        case Node::Kind::Number: return node.value;
        case Node::Kind::Count: return n;
        case Node::Kind::Not: return evaluate(*node.a, n) == 0 ? 1 : 0;
        case Node::Kind::Choice: return evaluate(*node.a, n) != 0 ? evaluate(*node.b, n) : evaluate(*node.c, n);
        case Node::Kind::Binary: break;
    }
    const unsigned long a = evaluate(*node.a, n);
    // || and && look at their right side only when they must, as in C.
    if (node.op == "||") return a != 0 || evaluate(*node.b, n) != 0 ? 1 : 0;
    if (node.op == "&&") return a != 0 && evaluate(*node.b, n) != 0 ? 1 : 0;
    const unsigned long b = evaluate(*node.b, n);
    if (node.op == "==") return a == b;
    if (node.op == "!=") return a != b;
    if (node.op == "<") return a < b;
    if (node.op == "<=") return a <= b;
    if (node.op == ">") return a > b;
    if (node.op == ">=") return a >= b;
    if (node.op == "+") return a + b;
    if (node.op == "-") return a - b;
    if (node.op == "*") return a * b;
    // A zero divisor yields 0 here and for %, where the C operators would be undefined.
    if (node.op == "/") return b == 0 ? 0 : a / b;
    return b == 0 ? 0 : a % b;   // "%"
}

// The text after "name=" up to the next ';' (or the end), or "" when name is not there.
std::string field(const std::string& value, const char* name, bool toTheEnd) {
    // The equals sign is part of the key: "plural=" does not match inside "nplurals=2", where an s
    // follows, so the search goes on to the right field.
    const std::string key = std::string(name) + "=";
    const size_t start = value.find(key);
    if (start == std::string::npos) return {};
    const size_t from = start + key.size();
    const size_t end = toTheEnd ? value.size() : value.find(';', from);
    return value.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

PluralFormula PluralFormula::fromHeaderValue(const std::string& value) {
    const std::string forms = field(value, "nplurals", false);
    const std::string expression = field(value, "plural", true);
    NodePtr root = expression.empty() ? nullptr : Parser(expression).parseWhole();
    // Missing or non-numeric text gives 0, which the next test refuses even if the expression
    // parsed.
    const unsigned long count = std::strtoul(forms.c_str(), nullptr, 10);
    if (root && count >= 1) return PluralFormula(root, count);
    // Parsed on first use and shared from then on; it gives form 0 for a count of 1, and form 1
    // for 0 or 5.
    static const NodePtr english = Parser("n != 1").parseWhole();
    return PluralFormula(english, 2);
}

unsigned long PluralFormula::formFor(unsigned long count) const {
    const unsigned long form = evaluate(*root, count);
    // A result at or past formCount becomes 0, so the form stays in range: with two forms, a
    // result of 2 gives form 0.
    return form < formCount ? form : 0;
}

}  // namespace platform::windows
