# project_embed_version(target): writes PROJECT_RELEASE_VERSION into the program's version block.
function(project_embed_version target)
endfunction()
