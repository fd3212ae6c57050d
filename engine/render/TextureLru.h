#pragma once
// Textures kept by key, dropping the least recently used past a count or pixel budget. Owns
// the textures; must be cleared before the SDL renderer that made them is destroyed.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextureLru {
public:
    TextureLru(std::size_t maxEntries, std::size_t maxPixels) : maxEntries_(maxEntries), maxPixels_(maxPixels) {}
    ~TextureLru() { clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    /// The entry, now the most recently used; nullptr when absent.
    const CachedTexture* find(const std::string& key);
    /// Takes ownership of `texture` and evicts older entries beyond the budgets.
    const CachedTexture* insert(const std::string& key, CachedTexture texture);
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        CachedTexture value;
    };
    void evict();

    std::size_t maxEntries_;
    std::size_t maxPixels_;
    std::size_t pixels_ = 0;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace engine
