#include "session/file_steps.h"

namespace vorlan {

// Out-of-range numbers and files that were never bound give null.
FileImage* SaveImages::Find(int file) const {
    if (file < 0 || file >= kGameFileCount) return nullptr;
    return images_[static_cast<std::size_t>(file)];
}

void SaveImages::Bind(int file, FileImage* image) {
    // Unchecked: the caller must pass a file within 0..kGameFileCount-1.
    images_[static_cast<std::size_t>(file)] = image;
}

std::int64_t FileSteps::NeedsOf(int file, int gameKind) const {
    for (const LoadStep& step : load) {
        // Game kind 0 takes the UFO column, any other kind takes TFTD. The first matching step
        // wins.
        if (step.file == file) return step.needs[gameKind == 0 ? 0 : 1];
    }
    return 0;
}

}  // namespace vorlan
