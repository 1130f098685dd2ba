#include "pdf/HashTables.h"

namespace {

// The golden ratio (sqrt(5) - 1) / 2 in 64-bit fixed point: multiplying a key
// by it modulo 2^64 gives the fraction of key x ratio exactly, for any key.
constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;

} // namespace

THashTable::THashTable()
{
    SetCapacity(kInitialCapacity);
}

THashTable::~THashTable() = default;

THashTable::Word THashTable::Get(Key key)
{
    cursor_ = FindSlot(key);
    const Item &item = items_[static_cast<std::size_t>(cursor_)];
    return item.key == key ? item.value : nullptr;
}

void THashTable::Grow()
{
    SetCapacity(2 * Capacity());
}

std::int64_t THashTable::Hash(Key key) const
{
    if (key < 0)
        throw EHashTableError("Keys must be positive");
    const std::uint64_t fraccion = static_cast<std::uint64_t>(key) * kGoldenRatio;
    return static_cast<std::int64_t>((static_cast<unsigned __int128>(fraccion) * items_.size()) >> 64);
}

void THashTable::Put(Key key, Word value)
{
    cursor_ = FindSlot(key);
    Item &item = items_[static_cast<std::size_t>(cursor_)];
    if (item.key == key)
        item.value = value;
    else
        Insert(key, value);
}

void THashTable::Clear()
{
    Empty();
}

void THashTable::Empty()
{
    count_ = 0;
    cursor_ = -1;
    for (Item &item : items_)
        item = {kEmpty, nullptr};
}

THashTable::Word THashTable::Current() const
{
    if (cursor_ < 0 || cursor_ >= Capacity())
        return nullptr;
    const Item &item = items_[static_cast<std::size_t>(cursor_)];
    return InUse(item.key) ? item.value : nullptr;
}

THashTable::Word THashTable::First()
{
    cursor_ = -1;
    return Next();
}

THashTable::Word &THashTable::Insert(Key key, Word value)
{
    if (count_ + 1 >= Limit(Capacity()))
        Grow();
    std::int64_t slot = Hash(key);
    ++count_;
    const std::int64_t capacity = Capacity();
    while (InUse(items_[static_cast<std::size_t>(slot)].key))
        slot = slot + 1 == capacity ? 0 : slot + 1;
    Item &item = items_[static_cast<std::size_t>(slot)];
    item = {key, value};
    cursor_ = slot;
    return item.value;
}

THashTable::Word THashTable::Next()
{
    const std::int64_t capacity = Capacity();
    for (++cursor_; cursor_ < capacity; ++cursor_)
        if (InUse(items_[static_cast<std::size_t>(cursor_)].key))
            return items_[static_cast<std::size_t>(cursor_)].value;
    cursor_ = capacity;
    return nullptr;
}

THashTable::Word THashTable::Remove(Key key)
{
    const std::int64_t slot = FindSlot(key);
    Item &item = items_[static_cast<std::size_t>(slot)];
    if (item.key != key)
        return nullptr;
    item.key = kDeleted;
    --count_;
    return item.value;
}

std::int64_t THashTable::FindSlot(Key key) const
{
    const std::int64_t capacity = Capacity();
    std::int64_t slot = Hash(key);
    for (std::int64_t vistos = 1; vistos < capacity; ++vistos) {
        const Key k = items_[static_cast<std::size_t>(slot)].key;
        if (k == key || k == kEmpty)
            break;
        slot = slot + 1 == capacity ? 0 : slot + 1;
    }
    return slot;
}

void THashTable::SetCapacity(std::int64_t n)
{
    if (n > kMaxCapacity || count_ >= Limit(n))
        throw EHashTableError("Invalid capacity");
    if (n == Capacity())
        return;
    std::vector<Item> anteriores(static_cast<std::size_t>(n));
    anteriores.swap(items_);
    Empty();
    for (const Item &item : anteriores)
        if (InUse(item.key))
            Insert(item.key, item.value);
}

TStringTable::~TStringTable()
{
    TStringTable::Clear();
}

TStringTable::Key TStringTable::HashOf(std::string_view text)
{
    std::uint32_t h = 0;
    for (unsigned char b : text)
        h = h * 131u + b;
    // The absolute value of the 32-bit result, taken in 64 bits so that
    // -2^31 has one too.
    const std::int64_t conSigno = static_cast<std::int32_t>(h);
    return conSigno < 0 ? -conSigno : conSigno;
}

THashTable::Word &TStringTable::Add(std::string_view text, Word value)
{
    Node *node = new Node{std::string(text), value};
    try {
        Insert(HashOf(text), node);
    } catch (...) {
        delete node;
        throw;
    }
    return node->value;
}

bool TStringTable::Find(std::string_view text, Node *&node)
{
    const Key key = HashOf(text);
    node = static_cast<Node *>(Get(key));
    while (node && node->text != text)
        node = FindNext(key);
    return node != nullptr;
}

TStringTable::Node *TStringTable::FindNext(Key key)
{
    const std::int64_t capacity = Capacity();
    // Without a current slot the whole table is searched once, from slot 0.
    const std::int64_t inicio = cursor_ >= 0 && cursor_ < capacity ? cursor_ : capacity - 1;
    std::int64_t slot = inicio;
    for (;;) {
        slot = slot + 1 == capacity ? 0 : slot + 1;
        const Key k = items_[static_cast<std::size_t>(slot)].key;
        if (slot == inicio || k == kEmpty || k == key)
            break;
    }
    cursor_ = slot;
    const Item &item = items_[static_cast<std::size_t>(slot)];
    return item.key == key ? static_cast<Node *>(item.value) : nullptr;
}

THashTable::Word TStringTable::Value(std::string_view text)
{
    Node *node = nullptr;
    return Find(text, node) ? node->value : nullptr;
}

void TStringTable::Clear()
{
    for (Item &item : items_)
        if (InUse(item.key))
            delete static_cast<Node *>(item.value);
    THashTable::Clear();
}
