/*
 * Holds the exact GLSL fragments the shader generator is expected to emit for the shared
 * structures, the matrix uniforms and the standard per-vertex values. It follows those values from
 * attributes through object, world and eye space to vertex outputs, and then into the fragment
 * stage. The vertex-side texts declare each value, fill it from attributes and matrices, and copy
 * it to an output with a _vf suffix. The fragment-side texts declare matching inputs and copy them
 * back into the same plain names. Tests search for these strings in generated source, so any
 * change of spacing, semicolons or order in the generator must be made here too.
 */
#pragma once

// The exact texts that the standard varyings and the shader generator write, spelled out by
// hand so that the tests compare the generator against them, never against itself.
namespace golden {

// Starts with a newline and puts each struct on its own line; Light, Material2D and Material3D are
// the types that the GLSL library's lighting functions take.
inline const char* const STRUCTURES =
    "\nstruct Light { vec3 pos; vec3 color; vec3 spot_dir; float spot_exp; float "
    "spot_coscutoff; vec3 atten; };\n"
    "struct Material2D { vec3 ambient; vec3 refl_diff; vec3 refl_spec; float refl_exp; bool "
    "two_sided; };\n"
    "struct Material3D { vec3 ambient; vec3 refl_diff; vec3 refl_spec; float refl_exp; vec3 "
    "trans_spec; float ior; float alpha; };\n";

// Points use 4 × 4 matrices while normals use the 3 × 3 mat_N, and the six cube-face view matrices
// share one declaration.
inline const char* const MATRIX_UNIFORMS =
    "uniform mat4 mat_P; uniform mat4 mat_V; uniform mat4 mat_Vinv; uniform mat4 mat_M; "
    "uniform mat3 mat_N; uniform mat4 mat_VM; uniform mat4 mat_PVM;\n"
    "uniform mat4 mat_V_cubexn,mat_V_cubexp,mat_V_cubeyn,mat_V_cubeyp,mat_V_cubezn,"
    "mat_V_cubezp;\n";

// For each value it gives the source attribute, if any, a plain variable per space and a matching
// _vf output. The bitangent and camera_pos have no attribute and are computed instead.
inline const char* const VERTEX_DECLARATIONS =
    "ATTR vec4 _vec_vert_a;vec4 vec_vert_obj,vec_vert_wld,vec_vert_eye;"
    "out vec4 _vec_vert_obj_vf,_vec_vert_wld_vf,_vec_vert_eye_vf;"
    "ATTR vec3 _vec_norm_a;vec3 vec_norm_obj,vec_norm_wld,vec_norm_eye;"
    "out vec3 _vec_norm_obj_vf,_vec_norm_wld_vf,_vec_norm_eye_vf;"
    "ATTR vec4 _vec_tang_a;vec3 vec_tang_obj,vec_tang_wld,vec_tang_eye;"
    "out vec3 _vec_tang_obj_vf,_vec_tang_wld_vf,_vec_tang_eye_vf;"
    "vec3 vec_btng_obj,vec_btng_wld,vec_btng_eye;"
    "out vec3 _vec_btng_obj_vf,_vec_btng_wld_vf,_vec_btng_eye_vf;"
    "ATTR vec4 _color_a;vec4 color;out vec4 _color_vf;"
    "vec3 camera_pos;out vec3 _camera_pos_vf;"
    "ATTR vec4 _texcoord_a;vec4 texcoord;out vec4 _texcoord_vf;"
    "float point_size;out float _point_size_vf;";

// The bitangent is cross(normal, tangent.xyz) scaled by the tangent's w, so a negative w flips it.
// camera_pos moves the eye origin into world space through mat_Vinv, and point_size defaults to
// 1.0.
inline const char* const OBJECT_COMPUTATIONS =
    "vec_vert_obj=_vec_vert_a;vec_norm_obj=_vec_norm_a;vec_tang_obj=_vec_tang_a.xyz;"
    "vec_btng_obj=cross(_vec_norm_a,_vec_tang_a.xyz)*_vec_tang_a.w;color=_color_a;"
    "camera_pos=(mat_Vinv*vec4(0.0,0.0,0.0,1.0)).xyz;texcoord=_texcoord_a;point_size=1.0;";

// Normal, tangent and bitangent go through mat_N, and the spaces after '=' in the tangent and
// bitangent lines are part of the expected text.
inline const char* const WORLD_COMPUTATIONS =
    "vec_vert_wld=mat_M*vec_vert_obj;vec_norm_wld=mat_N*vec_norm_obj;"
    "vec_tang_wld= mat_N*vec_tang_obj;vec_btng_wld= mat_N*vec_btng_obj;";

// Directions take w = 0.0 so that the view's translation leaves them alone.
inline const char* const EYE_COMPUTATIONS =
    "vec_vert_eye=mat_V*vec_vert_wld;vec_norm_eye=(mat_V*vec4(vec_norm_wld,0.0)).xyz;"
    "vec_tang_eye=(mat_V*vec4(vec_tang_wld,0.0)).xyz;"
    "vec_btng_eye=(mat_V*vec4(vec_btng_wld,0.0)).xyz;";

// Every value computed above is copied to its _vf output, in the same order as the declarations.
inline const char* const VERTEX_OUTPUTS =
    "_vec_vert_obj_vf=vec_vert_obj;_vec_vert_wld_vf=vec_vert_wld;_vec_vert_eye_vf=vec_vert_eye;"
    "_vec_norm_obj_vf=vec_norm_obj;_vec_norm_wld_vf=vec_norm_wld;_vec_norm_eye_vf=vec_norm_eye;"
    "_vec_tang_obj_vf=vec_tang_obj;_vec_tang_wld_vf=vec_tang_wld;_vec_tang_eye_vf=vec_tang_eye;"
    "_vec_btng_obj_vf=vec_btng_obj;_vec_btng_wld_vf=vec_btng_wld;_vec_btng_eye_vf=vec_btng_eye;"
    "_color_vf=color;_camera_pos_vf=camera_pos;_texcoord_vf=texcoord;_point_size_vf=point_size;";

// Each _vf input from the vertex stage is paired with a plain variable of the same type under the
// unsuffixed name.
inline const char* const FRAGMENT_DECLARATIONS =
    "in vec4 _vec_vert_obj_vf,_vec_vert_wld_vf,_vec_vert_eye_vf;"
    "vec4 vec_vert_obj,vec_vert_wld,vec_vert_eye;"
    "in vec3 _vec_norm_obj_vf,_vec_norm_wld_vf,_vec_norm_eye_vf;"
    "vec3 vec_norm_obj,vec_norm_wld,vec_norm_eye;"
    "in vec3 _vec_tang_obj_vf,_vec_tang_wld_vf,_vec_tang_eye_vf;"
    "vec3 vec_tang_obj,vec_tang_wld,vec_tang_eye;"
    "in vec3 _vec_btng_obj_vf,_vec_btng_wld_vf,_vec_btng_eye_vf;"
    "vec3 vec_btng_obj,vec_btng_wld,vec_btng_eye;"
    "in vec4 _color_vf;vec4 color;in vec3 _camera_pos_vf;vec3 camera_pos;"
    "in vec4 _texcoord_vf;vec4 texcoord;in float _point_size_vf;float point_size;";

// Without a vertex shader the fragment inputs carry no suffix.
inline const char* const FRAGMENT_DECLARATIONS_UNSUFFIXED =
    "in vec4 _vec_vert_obj,_vec_vert_wld,_vec_vert_eye;"
    "vec4 vec_vert_obj,vec_vert_wld,vec_vert_eye;"
    "in vec3 _vec_norm_obj,_vec_norm_wld,_vec_norm_eye;"
    "vec3 vec_norm_obj,vec_norm_wld,vec_norm_eye;"
    "in vec3 _vec_tang_obj,_vec_tang_wld,_vec_tang_eye;"
    "vec3 vec_tang_obj,vec_tang_wld,vec_tang_eye;"
    "in vec3 _vec_btng_obj,_vec_btng_wld,_vec_btng_eye;"
    "vec3 vec_btng_obj,vec_btng_wld,vec_btng_eye;"
    "in vec4 _color;vec4 color;in vec3 _camera_pos;vec3 camera_pos;"
    "in vec4 _texcoord;vec4 texcoord;in float _point_size;float point_size;";

// Directions are renormalized because interpolation across a triangle shortens them, while
// positions, colour, texture coordinates and point size are copied unchanged.
inline const char* const FRAGMENT_INPUTS =
    "vec_vert_obj=_vec_vert_obj_vf;vec_vert_wld=_vec_vert_wld_vf;vec_vert_eye=_vec_vert_eye_vf;"
    "vec_norm_obj=normalize(_vec_norm_obj_vf);vec_norm_wld=normalize(_vec_norm_wld_vf);"
    "vec_norm_eye=normalize(_vec_norm_eye_vf);"
    "vec_tang_obj=normalize(_vec_tang_obj_vf);vec_tang_wld=normalize(_vec_tang_wld_vf);"
    "vec_tang_eye=normalize(_vec_tang_eye_vf);"
    "vec_btng_obj=normalize(_vec_btng_obj_vf);vec_btng_wld=normalize(_vec_btng_wld_vf);"
    "vec_btng_eye=normalize(_vec_btng_eye_vf);"
    "color=_color_vf;camera_pos=_camera_pos_vf;texcoord=_texcoord_vf;point_size=_point_size_vf;";

// These are the same copies as FRAGMENT_INPUTS, reading the unsuffixed inputs instead.
inline const char* const FRAGMENT_INPUTS_UNSUFFIXED =
    "vec_vert_obj=_vec_vert_obj;vec_vert_wld=_vec_vert_wld;vec_vert_eye=_vec_vert_eye;"
    "vec_norm_obj=normalize(_vec_norm_obj);vec_norm_wld=normalize(_vec_norm_wld);"
    "vec_norm_eye=normalize(_vec_norm_eye);"
    "vec_tang_obj=normalize(_vec_tang_obj);vec_tang_wld=normalize(_vec_tang_wld);"
    "vec_tang_eye=normalize(_vec_tang_eye);"
    "vec_btng_obj=normalize(_vec_btng_obj);vec_btng_wld=normalize(_vec_btng_wld);"
    "vec_btng_eye=normalize(_vec_btng_eye);"
    "color=_color;camera_pos=_camera_pos;texcoord=_texcoord;point_size=_point_size;";

}  // namespace golden
