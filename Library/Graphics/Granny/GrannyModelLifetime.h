#pragma once

class GrannyModel;

// Tells whoever holds on to a model's trackers that the model is going away, so that nothing
// drives a freed tracker afterwards. One listener (the animation system, which sits above
// this library and so cannot be called directly); a new one replaces the old.
class GrannyModelLifetime {
public:
    using DestroyedCallback = void (*)(GrannyModel* model);

    static void SetDestroyedCallback(DestroyedCallback callback);
    // Called by the model's destructor while its trackers still exist.
    static void NotifyDestroyed(GrannyModel* model);
};
