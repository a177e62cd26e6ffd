// Shows the current world on a host.
#pragma once

#include <memory>

#include "platform/base/object.h"
#include "platform/render/picture.h"

namespace tf {

class DrawList;
class GlBackend;
class Host;

// While it exists, every frame that the host watches is drawn and presented, in the world's drawing phase.
// It is made after the world and must end before the host.
class Display : public Object {
public:
    // This and Capture throw std::runtime_error when the machine cannot draw.
    explicit Display(Host& host);
    ~Display() override;

    // Draws the world as it stands, watched or not.
    Picture Capture();

private:
    // Answers where the picture lies in the framebuffer.
    Rect Draw();

    Host& host_;
    std::unique_ptr<DrawList> list_;
    std::unique_ptr<GlBackend> backend_;
};

}  // namespace tf
