#pragma once

#include "core/MemoryTuning.h"

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace kvr {

/// A list of elements kept in blocks of 2^Bits elements that its copies share: a copy costs a
/// shared pointer, and a list written after it was copied makes its own only the blocks it
/// writes to (and its table of blocks), so a list that other threads keep while it changes costs
/// what changes. A block that no list refers to any more gives its memory back, also where it
/// lies in a larger allocation that other blocks still use.
///
/// Every allocation is made by makeOwn and reserve, which throw std::bad_alloc and leave the
/// elements as they were when they fail; writes through element() to blocks made the list's own,
/// and resize() within the room reserved, cannot fail. Any number of threads may read a list
/// that nobody writes; disjoint elements of blocks the list owns may be written on several
/// threads at once (a parallel fill), and a list is copied only where nobody writes it.
template <typename T, int Bits> class BlockArray {
public:
    static constexpr qsizetype kBlockSize = qsizetype(1) << Bits;

    BlockArray() = default;
    /// count elements in one allocation, the list's own; left unset where T needs no
    /// construction.
    explicit BlockArray(qsizetype count) {
        if (count <= 0)
            return;
        std::shared_ptr<T[]> storage = allocate(count, false);
        T* const data = storage.get();
        adviseLargePages(data, std::size_t(count) * sizeof(T));
        *this = over(data, count, std::move(storage));
    }
    /// The elements of list, without a copy; the list's own.
    static BlockArray adopt(QList<T> list) {
        if (list.isEmpty())
            return {};
        auto holder = std::make_shared<QList<T>>(std::move(list));
        T* const data = holder->data();
        const qsizetype count = holder->size();
        return over(data, count, std::move(holder));
    }

    BlockArray(const BlockArray& other) noexcept
        : spine_(other.spine_), table_(other.table_), size_(other.size_) {
        seal();
    }
    BlockArray& operator=(const BlockArray& other) noexcept {
        if (this != &other) {
            spine_ = other.spine_;
            table_ = other.table_;
            size_ = other.size_;
            seal();
        }
        return *this;
    }
    BlockArray(BlockArray&& other) noexcept
        : spine_(std::move(other.spine_)), table_(std::exchange(other.table_, nullptr)),
          size_(std::exchange(other.size_, 0)) {}
    BlockArray& operator=(BlockArray&& other) noexcept {
        spine_ = std::move(other.spine_);
        table_ = std::exchange(other.table_, nullptr);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    ~BlockArray() = default;

    qsizetype size() const { return size_; }
    const T& operator[](qsizetype i) const { return table_[i >> Bits][i & kMask]; }
    /// Whether both are one list, not written since one was copied from the other.
    bool isSharedWith(const BlockArray& other) const {
        return spine_ == other.spine_ && size_ == other.size_;
    }

    /// Element i for writing; its block must be the list's own (made or adopted here, or
    /// makeOwn or reserve since the list was last copied).
    T& element(qsizetype i) {
        Q_ASSERT(spine_->own[std::size_t(i >> Bits)] && !spine_->sealed.load());
        return table_[i >> Bits][i & kMask];
    }

    /// Makes the blocks of the elements from first to end (exclusive) the list's own, copying
    /// those it shares.
    void makeOwn(qsizetype first, qsizetype end) {
        if (first >= end)
            return;
        const std::size_t from = std::size_t(first >> Bits);
        const std::size_t to = std::size_t((end - 1) >> Bits) + 1;
        const bool sealed = spine_->sealed.load(std::memory_order_relaxed);
        if (!sealed && std::all_of(spine_->own.begin() + std::ptrdiff_t(from),
                                   spine_->own.begin() + std::ptrdiff_t(to),
                                   [](char own) { return own != 0; }))
            return;
        std::vector<std::shared_ptr<Block>> copies(to - from);
        for (std::size_t k = from; k < to; ++k)
            if (sealed || !spine_->own[k])
                copies[k - from] = copyOf(*spine_->blocks[k], spine_->blocks[k]->capacity);
        std::shared_ptr<Spine> target = sealed ? copyOf(*spine_, spine_->blocks.size()) : spine_;
        for (std::size_t k = from; k < to; ++k)
            if (copies[k - from])
                target->put(k, std::move(copies[k - from]));
        install(std::move(target));
    }

    /// The number of elements the list holds room for.
    qsizetype capacity() const {
        if (!spine_ || spine_->blocks.empty())
            return 0;
        return qsizetype(spine_->blocks.size() - 1) * kBlockSize + spine_->blocks.back()->capacity;
    }
    /// Room for count elements, the blocks from the list's end up to count its own; the room
    /// added holds T().
    void reserve(qsizetype count) {
        if (count <= size_)
            return;
        if (count > capacity()) {
            grow(count);
            return;
        }
        makeOwn(size_, count);
    }
    /// Makes the list count elements long, within the room reserved; an element added holds
    /// what its room holds.
    void resize(qsizetype count) {
        Q_ASSERT(count <= capacity());
        size_ = count;
    }

private:
    static constexpr qsizetype kMask = kBlockSize - 1;

    struct Block {
        Block(T* blockData, qsizetype blockCapacity, std::shared_ptr<void> blockStorage)
            : data(blockData), capacity(blockCapacity), storage(std::move(blockStorage)) {}
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        ~Block() {
            // A block of a larger allocation that other blocks keep: its pages go back now.
            if constexpr (std::is_trivially_destructible_v<T>)
                if (storage.use_count() > 1)
                    releasePages(data, std::size_t(capacity) * sizeof(T));
        }

        T* data;
        qsizetype capacity;
        /// The allocation the block lies in.
        std::shared_ptr<void> storage;
    };

    /// The table of blocks of one list, and of the copies that share it.
    struct Spine {
        std::vector<std::shared_ptr<Block>> blocks;
        std::vector<T*> data;
        /// Per block: the list made or copied it since the spine was made, and no other spine
        /// refers to it.
        std::vector<char> own;
        /// Set once a second list refers to the spine: then no list writes it any more.
        std::atomic<bool> sealed = false;

        void put(std::size_t k, std::shared_ptr<Block> block) noexcept {
            data[k] = block->data;
            blocks[k] = std::move(block);
            own[k] = 1;
        }
    };

    /// count elements, each T() where valueInit, left unset otherwise where T needs no
    /// construction. The allocation is owned before the shared count is made, so that a failure
    /// of the count's own allocation frees it once.
    static std::shared_ptr<T[]> allocate(qsizetype count, bool valueInit) {
        std::unique_ptr<T[]> made(valueInit ? new T[std::size_t(count)]()
                                            : new T[std::size_t(count)]);
        return std::shared_ptr<T[]>(std::move(made));
    }

    /// The list of count elements at data, which lie in storage, in blocks of its own.
    static BlockArray over(T* data, qsizetype count, std::shared_ptr<void> storage) {
        const std::size_t blocks = std::size_t((count + kMask) >> Bits);
        auto spine = std::make_shared<Spine>();
        spine->blocks.reserve(blocks);
        spine->data.resize(blocks);
        spine->own.resize(blocks, 1);
        for (std::size_t k = 0; k < blocks; ++k) {
            const qsizetype first = qsizetype(k) << Bits;
            spine->blocks.push_back(std::make_shared<Block>(
                data + first, std::min(kBlockSize, count - first), storage));
            spine->data[k] = data + first;
        }
        BlockArray list;
        list.install(std::move(spine));
        list.size_ = count;
        return list;
    }

    /// A block of its own of capacity elements, holding the elements of from (as many as fit)
    /// and T() after them.
    static std::shared_ptr<Block> copyOf(const Block& from, qsizetype capacity) {
        std::shared_ptr<T[]> storage = allocate(capacity, false);
        const qsizetype kept = std::min(capacity, from.capacity);
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::memcpy(storage.get(), from.data, std::size_t(kept) * sizeof(T));
            std::fill(storage.get() + kept, storage.get() + capacity, T());
        } else {
            std::copy_n(from.data, kept, storage.get());
        }
        T* const data = storage.get();
        return std::make_shared<Block>(data, capacity, std::move(storage));
    }
    /// A spine of blockCount blocks that shares the blocks of from (as many as it has room
    /// for), owning none of them; the blocks after them are still to be put in.
    static std::shared_ptr<Spine> copyOf(const Spine& from, std::size_t blockCount) {
        auto spine = std::make_shared<Spine>();
        const std::size_t kept = std::min(blockCount, from.blocks.size());
        spine->blocks.resize(blockCount);
        std::copy_n(from.blocks.begin(), kept, spine->blocks.begin());
        spine->data.resize(blockCount);
        std::copy_n(from.data.begin(), kept, spine->data.begin());
        spine->own.resize(blockCount, 0);
        return spine;
    }

    /// Room for count elements: the last block made whole and new blocks after it, the blocks
    /// from the list's end on all its own.
    void grow(qsizetype count) {
        const std::size_t blocks = std::size_t((count + kMask) >> Bits);
        const std::size_t present = spine_ ? spine_->blocks.size() : 0;
        std::shared_ptr<Spine> target = spine_ ? copyOf(*spine_, blocks) : copyOf(Spine(), blocks);
        if (spine_ && !spine_->sealed.load(std::memory_order_relaxed))
            std::copy_n(spine_->own.begin(), present, target->own.begin());
        for (std::size_t k = std::size_t(size_ >> Bits); k < present; ++k)
            if (!target->own[k] || target->blocks[k]->capacity < kBlockSize)
                target->put(k, copyOf(*target->blocks[k], kBlockSize));
        for (std::size_t k = present; k < blocks; ++k) {
            std::shared_ptr<T[]> storage = allocate(kBlockSize, true);
            T* const data = storage.get();
            target->put(k, std::make_shared<Block>(data, kBlockSize, std::move(storage)));
        }
        install(std::move(target));
    }

    void install(std::shared_ptr<Spine> spine) noexcept {
        spine_ = std::move(spine);
        table_ = spine_->data.data();
    }
    void seal() const noexcept {
        if (spine_)
            spine_->sealed.store(true, std::memory_order_relaxed);
    }

    std::shared_ptr<Spine> spine_;
    T* const* table_ = nullptr;
    qsizetype size_ = 0;
};

} // namespace kvr
