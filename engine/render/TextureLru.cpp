/*
 * Holds textures in a list ordered by last use, with a map from each key to its list node, so
 * lookup, refresh and eviction need no walk along the list. pixels_ is the sum of width times
 * height over the list and must change together with both containers.
 */
#include "engine/render/TextureLru.h"

#include <SDL.h>

namespace engine {

const CachedTexture* TextureLru::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing relinks the node without moving its contents, so the iterators in index_ stay
    // valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->value;
}

const CachedTexture* TextureLru::insert(const std::string& key, CachedTexture texture) {
    // Replacing a key destroys its old texture, so pointers found earlier for that key must not be
    // used afterwards.
    if (auto it = index_.find(key); it != index_.end()) {
        pixels_ -= static_cast<std::size_t>(it->second->value.width) * it->second->value.height;
        SDL_DestroyTexture(it->second->value.texture);
        entries_.erase(it->second);
        index_.erase(it);
    }
    entries_.push_front({key, texture});
    index_[key] = entries_.begin();
    pixels_ += static_cast<std::size_t>(texture.width) * texture.height;
    evict();
    return &entries_.front().value;
}

void TextureLru::evict() {
    // The newest entry always stays, even when it alone is over the pixel budget.
    while (entries_.size() > 1 && (entries_.size() > maxEntries_ || pixels_ > maxPixels_)) {
        Entry& last = entries_.back();
        pixels_ -= static_cast<std::size_t>(last.value.width) * last.value.height;
        SDL_DestroyTexture(last.value.texture);
        // Must come before pop_back, which frees the node `last` refers to.
        index_.erase(last.key);
        entries_.pop_back();
    }
}

void TextureLru::clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.value.texture);
    entries_.clear();
    index_.clear();
    pixels_ = 0;
}

} // namespace engine
