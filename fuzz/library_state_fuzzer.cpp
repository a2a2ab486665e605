// Reads arbitrary bytes as the remembered open-state text of a library tree: applying it to a
// tree four levels deep and writing the state back must stay within the tree, and writing,
// applying and writing again must give the same text.
#include "core/ZInputText.h"
#include "gui/library/ZBranchOpenState.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
struct Node
{
    juce::String name;
    bool open = false;
    bool leaf = false;
    std::vector<std::unique_ptr<Node>> children;
    Node* add(const juce::String& text, bool isLeaf = false)
    {
        children.push_back(std::make_unique<Node>());
        children.back()->name = text;
        children.back()->leaf = isLeaf;
        return children.back().get();
    }
};

struct Tree
{
    int count(Node* n) { return (int) n->children.size(); }
    Node* branch(Node* n, int i) { return n->children[(size_t) i]->leaf ? nullptr : n->children[(size_t) i].get(); }
    juce::String name(Node* n) { return n->name; }
    bool isOpen(Node* n) { return n->open; }
    void setOpen(Node* n, bool open) { n->open = open; }
};

Node& sampleTree()
{
    static Node root = []
    {
        Node r;
        auto* devices = r.add("Devices");
        auto* zorvan = devices->add("Zorvan");
        zorvan->add("Varnello Processors")->add("Deep")->add("Deeper");
        zorvan->add("Leaf", true);
        devices->add("Quarmi")->add("Mixers");
        r.add("Other System Components")->add("Drawing Elements");
        r.add("A)(B->C");
        r.add("");
        return r;
    }();
    return root;
}
} // namespace

extern "C" int zfuzz_library_state_fuzzer(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    const juce::String text = ZInputText::ZdecodeText(data, size);
    Tree tree;
    Node& root = sampleTree();
    ZBranchOpenState::Zapply(tree, &root, text);
    const juce::String first = ZBranchOpenState::Zobtain(tree, &root);
    ZBranchOpenState::Zapply(tree, &root, first);
    if (ZBranchOpenState::Zobtain(tree, &root) != first)
        __builtin_trap();
    return 0;
}
