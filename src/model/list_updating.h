#pragma once

namespace vorlan {

// Set while a handler fills or rebuilds a list view; the list views' selection handlers do
// nothing while it is set, so a refill does not count as the user choosing a row.
inline bool ListUpdating = false;

// Sets ListUpdating for its lifetime and restores the value it found, so every way out of a
// handler clears it, and a nested refill does not clear it early.
class ListUpdate {
  public:
    ListUpdate() : was_(ListUpdating) { ListUpdating = true; }
    ~ListUpdate() { ListUpdating = was_; }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

  private:
    bool was_;
};

}  // namespace vorlan
