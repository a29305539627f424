#include "engine/render/LoadWork.h"

namespace engine {

LoadWork& LoadWork::counted() {
    static LoadWork work;
    return work;
}

LoadWork LoadWork::take() {
    LoadWork w = counted();
    counted() = LoadWork{};
    return w;
}

}  // namespace engine
