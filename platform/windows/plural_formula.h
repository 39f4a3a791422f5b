// A catalogue's plural rule ("n != 1", "n==0 ? 0 : n==1 ? 1 : ..."): the C expression of its
// Plural-Forms header, parsed once and evaluated for a count.
#pragma once

#include <memory>
#include <string>

namespace platform::windows {

class PluralFormula {
public:
    // The rule of a Plural-Forms value ("nplurals=2; plural=(n != 1);"). A value that is
    // missing or does not parse gives the rule of English: 0 for one, 1 otherwise.
    static PluralFormula fromHeaderValue(const std::string& value);

    // The form for count, 0 .. forms() - 1.
    unsigned long formFor(unsigned long count) const;
    unsigned long forms() const { return formCount; }

    struct Node;

private:
    PluralFormula(std::shared_ptr<const Node> root, unsigned long formCount) : root(std::move(root)), formCount(formCount) {}

    std::shared_ptr<const Node> root;
    unsigned long formCount;
};

}  // namespace platform::windows
