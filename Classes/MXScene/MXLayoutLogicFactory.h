// Which logic class each layout gets: a registry from ELayoutId to a maker of its logic object.
//
// A screen registers its class once, in its own .cpp, beside the class:
//
//     MX_REGISTER_LAYOUT_LOGIC(LAYOUT_HOME_PAGE, MXHomePageScreen)
//
// The class must be constructible from its ELayoutId (`MXHomePageScreen(ELayoutId id)`). The
// game library is linked whole, so a registration in a file nothing else refers to still runs.
// MXLayout::Init asks the registry for the logic; a layout whose id has no class is logged and
// not built. Tests register their own classes with Register and put the old maker back after.
#pragma once

#include <functional>

#include "MXData/MXDataEnums.h"

class MXLayoutLogic;

class MXLayoutLogicFactory {
public:
    // Makes a new logic object for the id (reference count 1, owned by the caller).
    using Maker = std::function<MXLayoutLogic*(ELayoutId)>;

    // Replaces any earlier maker of the id; returns that earlier maker (empty when none).
    static Maker Register(ELayoutId id, Maker maker);
    static void Unregister(ELayoutId id);
    static bool IsRegistered(ELayoutId id);
    // A new logic object, or null when the id has no maker (or the maker gave none).
    static MXLayoutLogic* Create(ELayoutId id);
};

template <class T>
struct MXLayoutLogicRegistrar {
    explicit MXLayoutLogicRegistrar(ELayoutId id) {
        MXLayoutLogicFactory::Register(id, [](ELayoutId layout) -> MXLayoutLogic* { return new T(layout); });
    }
};

#define MX_REGISTER_LAYOUT_LOGIC(LAYOUT_ID, LOGIC_CLASS) \
    static const MXLayoutLogicRegistrar<LOGIC_CLASS> mx_layout_logic_registrar_##LOGIC_CLASS{LAYOUT_ID};
