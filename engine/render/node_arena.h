// Node storage for the draw caches' maps: every node comes out of one block made with the
// cache, and a node a prune lets go is taken again by the next entry, so a cache entry made
// in the middle of play (the first goal's banner) allocates nothing until the block is spent;
// past it the arena asks the heap as an ordinary map would.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>

namespace eng {

class NodeArena {
 public:
  explicit NodeArena(size_t bytes)
      : block_(std::make_unique<std::byte[]>(bytes)),
        buffer_(block_.get(), bytes, std::pmr::new_delete_resource()),
        pool_(std::pmr::pool_options{0, 4096}, &buffer_) {}
  NodeArena(const NodeArena&) = delete;
  NodeArena& operator=(const NodeArena&) = delete;
  std::pmr::memory_resource* resource() { return &pool_; }

 private:
  std::unique_ptr<std::byte[]> block_;
  std::pmr::monotonic_buffer_resource buffer_;
  std::pmr::unsynchronized_pool_resource pool_;
};

}  // namespace eng
