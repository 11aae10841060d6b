#include "render/shading/glsl_library.h"

namespace Vantor::Shading {

namespace {

// The texts use the core-profile lookups (texture, textureProj): the fragment shaders are
// compiled as core GLSL, where the older texture2D, texture2DProj and textureCube do not exist.
// Constant parameters are written "const in": before GLSL 4.20 the qualifier order is fixed and
// "in const" does not compile.

const char* const LIGHTING =
    R"glsl(vec3 get_light_amb_factor(const in Material2D material) { return material.ambient; }
vec3 get_light_amb_factor(const in Material3D material) { return material.ambient; }
vec3 get_light_diff_factor(const in Material2D material, const in Light light) { vec3 l = normalize(light.pos - vec_vert_wld.xyz); float d = dot(vec_norm_wld, l); if (d <= 0.0) { if (material.two_sided) d = -d; else return vec3(0.0); } return light.color * material.refl_diff * d; }
vec3 get_light_diff_factor(const in Material3D material, const in Light light) { vec3 l = normalize(light.pos - vec_vert_wld.xyz); float d = dot(vec_norm_wld, l); if (d > 0.0) return light.color * material.refl_diff * d; return vec3(0.0); }
vec3 get_light_blinn_factor(const in Material2D material, const in Light light) { vec3 l = normalize(light.pos - vec_vert_wld.xyz); vec3 e = normalize(camera_pos - vec_vert_wld.xyz); vec3 h = normalize(l + e); float d = dot(vec_norm_wld, l); float s = dot(h, vec_norm_wld); if (d <= 0.0) { if (material.two_sided) s = -s; else return vec3(0.0); } return light.color * material.refl_spec * pow(clamp(s, 0.0, 1.0), material.refl_exp); }
vec3 get_light_blinn_factor(const in Material3D material, const in Light light) { vec3 l = normalize(light.pos - vec_vert_wld.xyz); vec3 e = normalize(camera_pos - vec_vert_wld.xyz); vec3 h = normalize(l + e); float d = dot(vec_norm_wld, l); float s = dot(h, vec_norm_wld); if (d > 0.0) return light.color * material.refl_spec * pow(clamp(s, 0.0, 1.0), material.refl_exp); return vec3(0.0); }
vec3 get_light_blinn_model(const in Material2D material, const in Light light) { return get_light_amb_factor(material) + get_light_diff_factor(material, light) + get_light_blinn_factor(material, light); }
vec3 get_light_blinn_model(const in Material3D material, const in Light light) { return get_light_amb_factor(material) + get_light_diff_factor(material, light) + get_light_blinn_factor(material, light); }
)glsl";

const char* const SHADOW_MAP = R"glsl(float get_shadowmap(sampler2D depthtex,vec4 light_vert) {
	if (!(light_vert.w > 0.0)) return -1.0;
	vec3 c = light_vert.xyz / light_vert.w;
	if (!(c.x >= 0.0 && c.x <= 1.0 && c.y >= 0.0 && c.y <= 1.0)) return -1.0;
	return clamp(c.z, 0.0, 1.0) <= textureProj(depthtex, light_vert).r ? 1.0 : 0.0;
}
)glsl";

// The stored depth s of a perspective depth map lies in [0, 1]; the eye distance it stands
// for is -near*far / (s*(far - near) - far), which is near at s = 0 and far at s = 1.
const char* const CUBE_MAPS =
    R"glsl(float get_cubemap_shadowmap(samplerCube depthtex, vec3 center, float near,float far) {
	vec3 dir = vec_vert_wld.xyz - center;
	vec3 a = abs(dir);
	float world_depth;
	if (a.x > a.y && a.x > a.z) world_depth = a.x;
	else if (a.y > a.x && a.y > a.z) world_depth = a.y;
	else world_depth = a.z;
	float s = texture(depthtex, normalize(dir)).r;
	float stored_depth = -near * far / (s * (far - near) - far);
	return world_depth > stored_depth ? 0.0 : 1.0;
}
vec4 get_cubemap_reflect(samplerCube cubetex, vec3 cubemap_normal_wld) {
	return texture(cubetex, reflect(-normalize(camera_pos - vec_vert_wld.xyz), cubemap_normal_wld));
}
vec4 get_cubemap_refract(samplerCube cubetex, vec3 cubemap_normal_wld, float eta) {
	return texture(cubetex, refract(-normalize(camera_pos - vec_vert_wld.xyz), cubemap_normal_wld, eta));
}
)glsl";

// The map stores x and y of the tangent-space normal as (n + 1) / 2 and z as is.
const char* const NORMAL_MAP = R"glsl(vec3 get_normalmap(sampler2D normalmap, vec2 uv) {
	vec3 t = texture(normalmap, uv).rgb;
	vec3 r = vec3((t.r - 0.5) * 2.0, (t.g - 0.5) * 2.0, t.b);
	return normalize(mat3(vec_tang_obj, vec_btng_obj, vec_norm_obj) * r);
}
)glsl";

// Occlusion mapping marches the view ray down through the height field in tangent space,
// then intersects the segments (bound, height) of the last two steps:
// bound = (b1 * (b2 - h2) - b2 * (b1 - h1)) / ((b2 - h2) - (b1 - h1)).
const char* const PARALLAX =
    R"glsl(vec2 get_parallaxmap(sampler2D heightmap, vec2 texcoords, float scale, bool recip) {
	mat3 tbn = inverse(mat3(vec_tang_wld, vec_btng_wld, vec_norm_wld));
	vec3 v = tbn * normalize(camera_pos - vec_vert_wld.xyz);
	float h = texture(heightmap, texcoords).x;
	if (!recip) h = 1.0 - h;
	float hsb = scale * h;
	vec2 offset = hsb / v.z * v.xy;
	if (length(offset) > hsb) offset = normalize(offset) * hsb;
	return -offset;
}
vec2 get_parallaxocculsionmap(sampler2D heightmap, vec2 texcoords, float scale, bool recip, int min_samples,int max_samples) {
	mat3 tbn = inverse(mat3(vec_tang_wld, vec_btng_wld, vec_norm_wld));
	vec3 view_wld = normalize(camera_pos - vec_vert_wld.xyz);
	int steps = int(mix(float(max_samples), float(min_samples), dot(view_wld, vec_norm_wld)));
	vec3 v = tbn * view_wld;
	vec2 full_offset = normalize(v.xy) * (sqrt(dot(v, v) - v.z * v.z) / v.z);
	vec2 step_offset = full_offset / float(steps);
	float step_bound = 1.0 / float(steps);
	vec2 coord = texcoords;
	float bound = 1.0;
	float prev_height = 1.0;
	vec2 pt1 = vec2(0.0);
	vec2 pt2 = vec2(0.0);
	for (int i = 0; i < steps; ++i) {
		coord -= step_offset;
		float h = texture(heightmap, coord).r;
		if (recip) h = 1.0 - h;
		float height = 1.0 - scale + scale * h;
		bound -= step_bound;
		if (height > bound) {
			pt1 = vec2(bound, height);
			pt2 = vec2(bound + step_bound, prev_height);
			break;
		}
		prev_height = height;
	}
	float delta1 = pt1.x - pt1.y;
	float delta2 = pt2.x - pt2.y;
	float hit_bound = (pt1.x * delta2 - pt2.x * delta1) / (delta2 - delta1);
	return -full_offset * (1.0 - hit_bound);
}
)glsl";

const char* const CAUSTIC_MAP = R"glsl(vec3 get_causticmap(sampler2D caustictex,vec4 light_vert) {
	if (!(light_vert.w > 0.0)) return vec3(-1.0);
	vec3 c = light_vert.xyz / light_vert.w;
	if (!(c.x >= 0.0 && c.x <= 1.0 && c.y >= 0.0 && c.y <= 1.0)) return vec3(-1.0);
	return textureProj(caustictex, light_vert).rgb;
}
)glsl";

}  // namespace

const std::vector<GlslLibraryGroup>& glsl_library_groups() {
    static const std::vector<GlslLibraryGroup> groups = {
        {"lighting",
         {"get_light_amb_factor", "get_light_diff_factor", "get_light_blinn_factor",
          "get_light_blinn_model"},
         LIGHTING},
        {"shadow map", {"get_shadowmap"}, SHADOW_MAP},
        {"cube maps",
         {"get_cubemap_shadowmap", "get_cubemap_reflect", "get_cubemap_refract"},
         CUBE_MAPS},
        {"normal map", {"get_normalmap"}, NORMAL_MAP},
        {"parallax", {"get_parallaxmap", "get_parallaxocculsionmap"}, PARALLAX},
        {"caustic map", {"get_causticmap"}, CAUSTIC_MAP},
    };
    return groups;
}

std::string glsl_library_functions(const std::string& main_code) {
    std::string text;
    for (const GlslLibraryGroup& group : glsl_library_groups()) {
        for (const char* trigger : group.triggers) {
            if (main_code.find(trigger) != std::string::npos) {
                text += group.text;
                break;
            }
        }
    }
    return text;
}

}  // namespace Vantor::Shading
