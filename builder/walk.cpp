// The walk goes down by directory handles: each subdirectory is opened relative to its
// parent, so neither its depth nor the length of its texts is bounded by the host's longest
// path.
#include "builder/walk.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace builder {
namespace {

using Identity = std::pair<std::uint64_t, std::uint64_t>;  // device, inode

class TreeWalk {
  public:
    TreeWalk(bool recurse, const WalkVisitor& visit) : recurse_(recurse), visit_(visit) {}

    void Start(const std::string& text) {
        auto top = std::make_shared<platform::Directory>();
        const int error = top->Open(text);
        if (!text.empty() && !Report(WalkItem::Kind::kDirectory, text)) {
            return;
        }
        if (error == 0) {
            entered_.insert(IdentityOf(*top));
            Walk(top, text);
        }
    }

  private:
    static Identity IdentityOf(const platform::Directory& directory) {
        return {directory.Device(), directory.Inode()};
    }

    // Hands the item to the visitor; false when the walk is to end.
    bool Visit(const WalkItem& item) {
        if (!stopped_ && !visit_(item)) {
            stopped_ = true;
        }
        return !stopped_;
    }

    bool Report(WalkItem::Kind kind, const std::string& text) {
        WalkItem item;
        item.ItemKind = kind;
        item.Text = text;
        return Visit(item);
    }

    void Walk(const std::shared_ptr<const platform::Directory>& directory, std::string text) {
        if (!text.empty() && text.back() != '/') {
            text += '/';
        }
        std::vector<platform::DirEntry> entries;
        if (!directory->List(entries, nullptr, platform::ListDetail::kTypes)) {
            return;
        }
        for (auto& entry : entries) {
            if (stopped_) {
                return;
            }
            if (entry.IsDirectory) {
                if (recurse_ && entry.Name[0] != '.') {
                    Descend(*directory, text + entry.Name, entry.Name);
                }
                continue;
            }
            WalkItem item;
            item.ItemKind = WalkItem::Kind::kFile;
            item.Text = text;
            item.Directory = directory;
            item.Entry = std::move(entry);
            Visit(item);
        }
    }

    void Descend(const platform::Directory& parent, const std::string& text,
                 const std::string& name) {
        auto child = std::make_shared<platform::Directory>();
        if (child->OpenChild(parent, name) != 0) {
            Report(WalkItem::Kind::kDirectory, text);  // its line, and nothing in it
            return;
        }
        if (!entered_.insert(IdentityOf(*child)).second) {
            Report(WalkItem::Kind::kRevisited, text);
            return;
        }
        if (Report(WalkItem::Kind::kDirectory, text)) {
            Walk(child, text);
        }
    }

    bool recurse_;
    const WalkVisitor& visit_;
    std::set<Identity> entered_;
    bool stopped_ = false;  // the visitor asked to end the walk
};

}  // namespace

void WalkTree(const std::string& directory, bool recurse, const WalkVisitor& visit) {
    TreeWalk walk(recurse, visit);
    walk.Start(directory);
}

}  // namespace builder
