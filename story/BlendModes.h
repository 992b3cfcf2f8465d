#pragma once
// Drives a two-stage blend material: every frame it puts its shader on the material and writes
// the blend operation and factors of both stages for the chosen mode, the mode itself
// ("_BlendMode") and the alpha-blend keywords. Operations and factors are written as the numbers
// the blend shader reads.
#include <string>

#include "platform/engine/Component.h"

namespace orvane {

class BlendModes final : public Component {
public:
    enum class BlendModeOption {
        Blend = 0, Darken, Multiply, ColorBurn, LinearBurn, Lighten, Screen, ColorDodge, LinearDodge,
        Overlay, SoftLight, HardLight, VividLight, LinearLight,
    };
    enum class BlendOp { Add = 0, Min = 3, Max = 4 };
    enum class BlendFactor { Zero = 0, One = 1, DstColor = 2, SrcAlpha = 5, OneMinusSrcColor = 6, OneMinusSrcAlpha = 10 };

    BlendModeOption blendModeOption = BlendModeOption::Blend;
    std::string shader;
    // The renderer's own material; empty while the object has none, and then nothing is written.
    std::string material;

    static void SetBlendModeHint(const std::string& material, BlendModeOption blendMode);
    // Without alpha factors, the colour ones stand for them too.
    static void SetBlendOperation1(const std::string& material, BlendOp blendOp, BlendFactor blendSrc, BlendFactor blendDst);
    static void SetBlendOperation1(const std::string& material, BlendOp colorBlendOp, BlendFactor blendSrc, BlendFactor blendDst,
                                   BlendFactor alphaBlendSrc, BlendFactor alphaBlendDst);
    static void SetBlendOperation2(const std::string& material, BlendOp blendOp, BlendFactor blendSrc, BlendFactor blendDst);
    static void SetBlendOperation2(const std::string& material, BlendOp colorBlendOp, BlendFactor blendSrc, BlendFactor blendDst,
                                   BlendFactor alphaBlendSrc, BlendFactor alphaBlendDst);

protected:
    void Update() override;
};

}  // namespace orvane
