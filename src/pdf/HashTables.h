#pragma once

#include "pdf/ExcepcionPDF.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Open-addressing hash tables of the PDF library: integer keys (object
// numbers) in THashTable, texts (names) in TStringTable. Keys are 64-bit so
// that large object numbers never wrap onto each other.

class EHashTableError : public ExcepcionPDF {
public:
    using ExcepcionPDF::ExcepcionPDF;
};

class THashTable {
public:
    using Key = std::int64_t;
    // A stored value; nullptr is "absent".
    using Word = void *;

    static constexpr Key kEmpty = -1;
    static constexpr Key kDeleted = -2;
    static constexpr std::int64_t kMaxCapacity = 67108863;
    static constexpr std::int64_t kInitialCapacity = 256;

    THashTable();
    virtual ~THashTable();
    THashTable(const THashTable &) = delete;
    THashTable &operator=(const THashTable &) = delete;

    // The value under key, or nullptr; the cursor stops where the search did.
    Word Get(Key key);
    void Grow();
    // Home slot of key: the fraction of key x golden ratio, scaled to the capacity.
    std::int64_t Hash(Key key) const;
    void Put(Key key, Word value);
    virtual void Clear();
    Word Current() const;
    Word First();
    // Adds the pair without looking for key; the reference lives until the
    // table grows.
    Word &Insert(Key key, Word value);
    Word Next();
    Word Remove(Key key);

    std::int64_t FindSlot(Key key) const;
    void SetCapacity(std::int64_t n);

    std::int64_t Count() const { return count_; }
    std::int64_t Capacity() const { return static_cast<std::int64_t>(items_.size()); }
    std::int64_t Cursor() const { return cursor_; }

protected:
    struct Item {
        Key key;
        Word value;
    };

    static bool InUse(Key key) { return key >= 0; }
    // Keys the table holds before it must grow: capacity x 0.8, rounded.
    static std::int64_t Limit(std::int64_t capacity) { return (4 * capacity + 2) / 5; }

    std::vector<Item> items_;
    std::int64_t count_ = 0;
    std::int64_t cursor_ = -1;

private:
    void Empty();
};

// Texts mapped to values. Each slot holds a node with the real text; the
// integer key is the text's hash, so several nodes may share one key.
class TStringTable : public THashTable {
public:
    struct Node {
        std::string text;
        Word value;
    };

    TStringTable() = default;
    ~TStringTable() override;

    static Key HashOf(std::string_view text);

    Word &Add(std::string_view text, Word value);
    bool Find(std::string_view text, Node *&node);
    Node *FindNext(Key key);
    Word Value(std::string_view text);

    void Clear() override;
};
