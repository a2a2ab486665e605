#pragma once
// The open-state text of a tree: one entry "(" path ")" for each open branch, the path being
// the branch texts from the root's child down, joined by "->", over the first three levels
// below the root. Written for any tree whose nodes answer the operations of Tree below.
#include <juce_core/juce_core.h>

namespace ZBranchOpenState
{
// Tree provides: int count(Node*); Node* branch(Node*, int) (null for a leaf);
// juce::String name(Node*); bool isOpen(Node*) (explicitly opened); void setOpen(Node*, bool).
template <class Tree, class Node>
juce::String Zobtain(Tree& tree, Node* root)
{
    juce::String text;
    if (root == nullptr)
        return text;
    for (int i = 0; i < tree.count(root); ++i)
    {
        Node* b1 = tree.branch(root, i);
        if (b1 == nullptr)
            continue;
        for (int j = 0; j < tree.count(b1); ++j)
        {
            Node* b2 = tree.branch(b1, j);
            if (b2 == nullptr)
                continue;
            for (int k = 0; k < tree.count(b2); ++k)
                if (Node* b3 = tree.branch(b2, k); b3 != nullptr && tree.isOpen(b3))
                    text << "(" << tree.name(b1) << "->" << tree.name(b2) << "->" << tree.name(b3) << ")";
            if (tree.isOpen(b2))
                text << "(" << tree.name(b1) << "->" << tree.name(b2) << ")";
        }
        if (tree.isOpen(b1))
            text << "(" << tree.name(b1) << ")";
    }
    return text;
}

// Opens each branch of the first three levels whose entry the text holds, closes the others;
// an empty text changes nothing.
template <class Tree, class Node>
void Zapply(Tree& tree, Node* root, const juce::String& text)
{
    if (root == nullptr || text.isEmpty())
        return;
    for (int i = 0; i < tree.count(root); ++i)
    {
        Node* b1 = tree.branch(root, i);
        if (b1 == nullptr)
            continue;
        for (int j = 0; j < tree.count(b1); ++j)
        {
            Node* b2 = tree.branch(b1, j);
            if (b2 == nullptr)
                continue;
            for (int k = 0; k < tree.count(b2); ++k)
                if (Node* b3 = tree.branch(b2, k))
                    tree.setOpen(b3, text.contains("(" + tree.name(b1) + "->" + tree.name(b2) + "->" + tree.name(b3) +
                                                   ")"));
            tree.setOpen(b2, text.contains("(" + tree.name(b1) + "->" + tree.name(b2) + ")"));
        }
        tree.setOpen(b1, text.contains("(" + tree.name(b1) + ")"));
    }
}
} // namespace ZBranchOpenState
