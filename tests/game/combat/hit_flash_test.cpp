/*
 * Checks that a model's renderers get their own copies of shared materials and that damage lights
 * up the copies able to flash. The copies replace the materials on the renderers, and the flash
 * component's list then holds those copies, so a test must look up a material after the copying to
 * watch the one that changes. Damage reaches the flash through the destructible, and its strength
 * is read back from the material's "_HitFlash" colour.
 */
#include "game/combat/damage/hit_flash.h"

#include "engine/render/mesh_renderer.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/projectile.h"
#include "tests/support/world_test.h"

namespace {

class HitFlashTest : public WorldTest {
protected:
    HitFlashTest() {
        MountGameContent();
        AddContent("Test/Flashing", "{asset: Material, shader: Shaders/Textured}");
        AddContent("Test/Plain", "{asset: Material, shader: Shaders/Fading}");
        // A flat curve at 1 that lasts half a second.
        AddContent("Test/Flash", "{asset: HitFlashProperties, curve: [[0, 1], [1, 1]], duration: 0.5}");
    }

    /// A model of three renderers, two of which share the flashing material.
    GameObject& Model() {
        GameObject& model = Spawn(R"(
            components: [Destructable, HitFlash: {m_defaultProperties: Test/Flash}]
            children:
              - {name: hull, components: [MeshRenderer: {material: Test/Flashing}]}
              - {name: deck, components: [MeshRenderer: {material: Test/Flashing}]}
              - {name: sail, components: [MeshRenderer: {material: Test/Plain}]}
        )");
        Step();
        return model;
    }
    static Material& MaterialOf(std::string_view name) {
        return Require(Require(Require(FindObjectNamed(name)).GetComponent<MeshRenderer>()).SharedMaterial());
    }
};

TEST_F(HitFlashTest, AModelGetsOneCopyPerSharedMaterialAndFlashesOnlyThoseThatCan) {
    GameObject& model = Model();
    Material& shared = MaterialOf("hull");
    MaterialInstances instances;
    instances.UpdateMeshRendererMaterials(model);
    // Three renderers but only two different materials, so two copies: hull and deck go on sharing
    // one, and sail has its own.
    EXPECT_EQ(instances.Instances.size(), 2u);
    EXPECT_NE(&MaterialOf("hull"), &shared);
    EXPECT_EQ(&MaterialOf("hull"), &MaterialOf("deck"));
    auto& flash = Require(model.GetComponent<HitFlash>());
    ASSERT_EQ(flash.Materials().size(), 1u);
    EXPECT_EQ(flash.Materials()[0].Get(), &MaterialOf("hull"));
    instances.UpdateMeshRendererMaterials(model);
    EXPECT_EQ(instances.Instances.size(), 2u) << "copies are not copied again";
}

TEST_F(HitFlashTest, AHitFlashesInProportionToTheShotAndFadesBackToBlack) {
    GameObject& model = Model();
    MaterialInstances instances;
    instances.UpdateMeshRendererMaterials(model);
    Material& material = MaterialOf("hull");
    auto& destructable = Require(model.GetComponent<Destructable>());
    destructable.SetTotalHealth(1000);

    auto& shot = Spawn<Projectile>("components: [Rigidbody, SphereCollider, Projectile]");
    Step();
    // The shot serves only as the source of the damage. Switched off, it cannot fall or strike
    // anything, yet its transform still tells the flash what a full hit is.
    shot.GetGameObject().SetActive(false);
    destructable.ApplyDamage(2.5f, &shot.GetTransform());  // A quarter of the shot's 10.
    Step(2);
    const Color quarter = material.GetColor("_HitFlash");
    // The curve is flat at 1, so the exact moment within the half second does not matter. A damage
    // of 2.5 out of 10 is 0.25, doubled to 0.5 and added to black with alpha 1: red 0.5, alpha
    // 1.5.
    EXPECT_FLOAT_EQ(quarter.r, 2 * 0.25f);
    EXPECT_FLOAT_EQ(quarter.a, 1 + 2 * 0.25f);
    StepSeconds(1);
    EXPECT_EQ(material.GetColor("_HitFlash"), Color(0, 0, 0, 1));

    destructable.TestDestruct();
    Step(2);
    // The test destruction flashes at full strength, 2 * 1, with no shot to measure it against.
    EXPECT_FLOAT_EQ(material.GetColor("_HitFlash").r, 2);
}

}  // namespace
